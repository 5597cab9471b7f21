#pragma once
// Returns a pooled copy to the pool a set time after it was taken out: each time the object is switched on, a
// timer of `delay` seconds starts (replacing one that runs); when it runs out, the copy's PoolObject is pushed.
// Returning the copy switches it off, which stops the timer; taking it out again restarts it.

#include "foundation/Coroutines/CoroutineObject.h"
#include "foundation/Pool/PoolObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace VeloranFPSRuntime::SystemModules {

class AutoPush : public engine::Behaviour {
public:
    /// Designer-set: scaled seconds from being switched on to being returned.
    float delay = 0.0f;

    /// Caches the PoolObject of the object; warns when there is none (the copy is then never returned).
    void Awake() override;
    /// Starts the timer, replacing a running one.
    void OnEnable() override;
    /// Stops the timer.
    void OnDisable() override;

    /// Registers the component and its field.
    static void RegisterType();

private:
    engine::Routine PushAfterDelay();

    engine::Handle<PoolObject> poolObject;
    CoreModules::Coroutines::CoroutineObject<> timer{*this};
};

} // namespace VeloranFPSRuntime::SystemModules
