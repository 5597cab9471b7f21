#pragma once
// Turns a world-space UI element to match a target's rotation (the camera, found by tag) after all updates of every
// frame; without a target it looks for the tagged object once a second.

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <string>

namespace engine {
class Transform;
}

namespace VeloranFPSRuntime::UIModules {

class UIBillboardEffect : public engine::Behaviour {
public:
    /// Kept for designers; the target is always found by tag when none is set.
    enum class Target : std::int32_t { Automatically = 0, Manual = 1 };

    Target target = Target::Automatically;
    std::string targetTag;
    engine::Handle<engine::Transform> targetReference;

    void Awake() override;
    void LateUpdate() override;
    /// Ends a running search, so that a search cut off by switching the object off never blocks the next one.
    void OnDisable() override;
    bool IsSearching() const { return searchCoroutine.IsProcessing(); }

    static void RegisterType();

private:
    engine::Routine Search();
    CoreModules::Coroutines::CoroutineObject<> searchCoroutine{*this};
};

} // namespace VeloranFPSRuntime::UIModules
