#pragma once
// Clears the trail of a pooled shell just before it goes back to the pool, so that a reused shell does not draw a
// streak from where it was last used.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/render/lines/TrailRenderer.h"

namespace VeloranFPSRuntime::SystemModules {

class ShellTrailDisposer : public engine::Behaviour {
public:
    /// Caches the trail renderer of the object; when there is one, subscribes to the same object's
    /// PoolObject::OnBeforePushCallback a handler that clears the trail's points. Nothing without a trail or a
    /// PoolObject.
    void Awake() override;

    /// Registers the component.
    static void RegisterType();

private:
    engine::Handle<engine::TrailRenderer> trail;
};

} // namespace VeloranFPSRuntime::SystemModules
