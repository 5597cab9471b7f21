#pragma once
// A pool of indicator graphics of one kind (boxes or arrows) under this object. It hands out an inactive one,
// making a new copy of its template when all are in use.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace Quorvane {

class Indicator;

class IndicatorObjectPool : public engine::Behaviour {
public:
    /// Template of one indicator (carries an Indicator component).
    engine::Handle<engine::GameObject> pooledObject;
    /// Copies made when the pool starts.
    std::int32_t pooledAmount = 1;

    /// Makes the first `pooledAmount` copies (inactive, under this object).
    void Start() override;

    /// An inactive indicator of the pool (not activated: the caller does that), a new copy when all are in use, or
    /// nullptr without a template that carries an Indicator.
    Indicator* GetPooledObject();

    /// Copies made so far.
    std::size_t Size() const { return pooledObjects_.size(); }

    static void RegisterType();

private:
    Indicator* MakeOne();
    std::vector<engine::Handle<Indicator>> pooledObjects_;
};

} // namespace Quorvane
