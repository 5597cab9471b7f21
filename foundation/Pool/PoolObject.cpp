#include "foundation/Pool/PoolObject.h"

#include "foundation/Extensions/VeloranExtension.h"
#include "foundation/Pool/PoolManager.h"

#include "platform/core/Reflection.h"

namespace VeloranFPSRuntime::SystemModules {

PoolObject::PoolObject() : poolObjectID(CoreModules::VeloranExtension::GenerateID(kIdLength)) {}

void PoolObject::Awake() {
    poolManager = PoolManager::GetRuntimeInstance();
}

void PoolObject::Push() {
    OnBeforePush();
    OnBeforePushCallback.Raise();
    // A copy pushed before it ever woke (made inactive), or after its manager went with a scene, has no live
    // manager cached: it asks for the current one rather than failing.
    PoolManager* manager = poolManager.Get();
    if (!manager) {
        manager = PoolManager::GetRuntimeInstance();
        poolManager = manager;
    }
    if (manager) manager->Push(this);
    OnAfterPush();
    OnAfterPushCallback.Raise();
}

engine::Routine PoolObject::DelayedPush(float time) {
    co_await engine::WaitForSeconds(time);
    Push();
}

void PoolObject::RegisterType() {
    auto t = TESS_REGISTER_TYPE(PoolObject, engine::Behaviour, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, poolObjectID);
    TESS_EVENT(t, OnBeforePushCallback);
    TESS_EVENT(t, OnAfterPushCallback);
    TESS_METHOD(t, Push);
}

} // namespace VeloranFPSRuntime::SystemModules
