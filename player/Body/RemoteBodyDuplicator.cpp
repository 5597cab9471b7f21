/*
 * Mirrors a remote body's animator parameters onto the animator of this object every update. The
 * speeds are the target's already smoothed values, while the grounded and crouched states are read
 * from the controller that Start takes from the target. Nothing is written while the target or the
 * animator is absent.
 */
#include "player/Body/RemoteBodyDuplicator.h"

#include "platform/core/GameObject.h"

#include <cstdint>

namespace VeloranFPSRuntime::SystemModules {

void RemoteBodyDuplicator::Awake() {
    animator = GetGameObject().GetComponent<engine::Animator>();
}

void RemoteBodyDuplicator::Start() {
    if (const auto* t = target.Get()) controller = t->GetController();
}

void RemoteBodyDuplicator::Update() {
    ParametersProcessing();
}

void RemoteBodyDuplicator::ParametersProcessing() {
    const auto* t = target.Get();
    engine::Animator* a = animator.Get();
    if (!t || !a) return;
    const auto* c = controller.Get();
    a->SetFloat(static_cast<std::int32_t>(t->GetSpeedParameter()), t->GetDeltaVelocity().y);
    a->SetFloat(static_cast<std::int32_t>(t->GetDirectionParameter()), t->GetDeltaVelocity().x);
    // Without a controller both states are written as false, while the speeds above still follow
    // the target.
    a->SetBool(static_cast<std::int32_t>(t->GetIsGroundedParameter()), c && c->IsGrounded());
    a->SetBool(static_cast<std::int32_t>(t->GetIsCrouchingParameter()), c && c->IsCrouched());
}

void RemoteBodyDuplicator::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RemoteBodyDuplicator, engine::Behaviour, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, target);
}

} // namespace VeloranFPSRuntime::SystemModules
