/*
 * On waking, ties the trail's Clear to the callback that PoolObject::Push raises before the
 * container deactivates the shell.
 */
#include "foundation/Pool/ShellTrailDisposer.h"

#include "foundation/Pool/PoolObject.h"

#include "platform/core/GameObject.h"

namespace VeloranFPSRuntime::SystemModules {

void ShellTrailDisposer::Awake() {
    trail = GetComponent<engine::TrailRenderer>();
    if (!trail) return;
    if (PoolObject* pooled = GetComponent<PoolObject>())
        pooled->OnBeforePushCallback.Add(*this, [this] {
            // The handle is resolved at each push, since the trail may have been destroyed after
            // Awake.
            if (engine::TrailRenderer* t = trail.Get()) t->Clear();
        });
}

void ShellTrailDisposer::RegisterType() {
    TESS_REGISTER_TYPE(ShellTrailDisposer, engine::Behaviour, VeloranFPSRuntime::SystemModules);
}

} // namespace VeloranFPSRuntime::SystemModules
