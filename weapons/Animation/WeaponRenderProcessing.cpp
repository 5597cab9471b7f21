/*
 * Rewrites the hinge's whole local pose from the camera's current one, keeping no state, so the
 * first update after a shake brings it back in step at once.
 */
#include "weapons/Animation/WeaponRenderProcessing.h"

#include "foundation/GameContract/GameContract.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::WeaponModules {

void WeaponRenderProcessing::Update() {
    if (GameContract::GameContracts::CameraJitter().IsShaking()) return;
    engine::Transform* camera = mainCamera.Get();
    engine::Transform* hinge = weaponHinge.Get();
    if (!camera || !hinge) return;
    // A camera at local (0, 0.1, 0) puts the hinge at (0, -0.1, 0).
    hinge->SetLocalPosition(camera->GetLocalPosition() * -1.0f);
    hinge->SetLocalEulerAngles(camera->GetLocalEulerAngles() * -1.0f);
}

void WeaponRenderProcessing::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WeaponRenderProcessing, engine::Behaviour, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, mainCamera);
    TESS_FIELD(t, weaponHinge);
}

} // namespace VeloranFPSRuntime::WeaponModules
