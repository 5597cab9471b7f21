/*
 * Supplies the character IK base with its animator and velocity. Initialize looks up the
 * controller and the animator, and without a controller the velocity is zero, so callers need no
 * check.
 */
#include "player/Body/RemoteBodyIK.h"

#include "platform/core/GameObject.h"

namespace VeloranFPSRuntime::SystemModules {

void RemoteBodyIK::Initialize() {
    controller = GetComponentInParent<ControllerModules::FPCharacterController>();
    animator = GetGameObject().GetComponent<engine::Animator>();
}

engine::Vector3 RemoteBodyIK::GetVelocity() const {
    const auto* c = controller.Get();
    return c ? c->GetVelocity() : engine::Vector3::Zero();
}

void RemoteBodyIK::RegisterType() {
    TESS_REGISTER_TYPE(RemoteBodyIK, CharacterIKSystem, VeloranFPSRuntime::SystemModules);
}

} // namespace VeloranFPSRuntime::SystemModules
