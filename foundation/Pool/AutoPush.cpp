/*
 * Pushes a pooled object back after a delay. Awake looks up the PoolObject, enabling starts the
 * timer routine, and disabling stops it, so a wait never carries over into the next use.
 */
#include "foundation/Pool/AutoPush.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace VeloranFPSRuntime::SystemModules {

void AutoPush::Awake() {
    poolObject = GetComponent<PoolObject>();
    if (!poolObject)
        engine::Log::Warning("AutoPush on '{0}': the object has no PoolObject, so it is never returned to the pool.",
                             GetGameObject().GetName());
}

void AutoPush::OnEnable() {
    timer.Start([this] { return PushAfterDelay(); }, true);
}

void AutoPush::OnDisable() {
    timer.Stop();
}

engine::Routine AutoPush::PushAfterDelay() {
    co_await engine::WaitForSeconds(delay);
    // Looked up after the wait, since the handle may be empty by then or from the start.
    if (PoolObject* pooled = poolObject.Get()) pooled->Push();
}

void AutoPush::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AutoPush, engine::Behaviour, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, delay);
}

} // namespace VeloranFPSRuntime::SystemModules
