/*
 * Turns a character controller's motion into animator parameters: each Update first smooths the
 * velocity into deltaVelocity, then writes it out with the grounded and crouched states, so the
 * animator sees the same frame's value.
 */
#include "player/Body/CharacterBody/RemoteBody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace VeloranFPSRuntime {

using engine::Vector3;

void RemoteBody::Awake() {
    animator = GetGameObject().GetComponent<engine::Animator>();
}

void RemoteBody::Update() {
    VelocityPrcessing();
    ParametersProcessing();
}

void RemoteBody::VelocityPrcessing() {
    const auto* c = controller.Get();
    // A missing or disabled controller stops the motion at once, without smoothing.
    if (!c || !c->IsEnabled()) {
        deltaVelocity = Vector3::Zero();
        return;
    }
    const Vector3 v = c->GetVelocity();
    // At 60 frames per second t is 0.9 / 60 = 0.015, so from rest toward 4 m/s the first step
    // gives 0.06.
    const float t = engine::Mathf::Clamp01(velocitySmooth * engine::Time::DeltaTime());
    const engine::Transform& self = GetTransform();
    deltaVelocity.x = engine::Mathf::Lerp(deltaVelocity.x, Vector3::Dot(v, self.GetRight()), t);
    deltaVelocity.y = engine::Mathf::Lerp(deltaVelocity.y, Vector3::Dot(v, self.GetForward()), t);
    deltaVelocity.z = engine::Mathf::Lerp(deltaVelocity.z, 0.0f, t);
}

void RemoteBody::ParametersProcessing() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    const auto* c = controller.Get();
    a->SetFloat(speedParameter.GetNameHash(), deltaVelocity.y);
    a->SetFloat(directionParameter.GetNameHash(), deltaVelocity.x);
    // Without a controller both states are written as false rather than left at their last value.
    a->SetBool(isGroundedParameter.GetNameHash(), c && c->IsGrounded());
    a->SetBool(isCrouchingParameter.GetNameHash(), c && c->IsCrouched());
}

void RemoteBody::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RemoteBody, engine::Behaviour, VeloranFPSRuntime);
    TESS_FIELD(t, controller);
    TESS_FIELD(t, speedParameter);
    TESS_FIELD(t, directionParameter);
    TESS_FIELD(t, isGroundedParameter);
    TESS_FIELD(t, isCrouchingParameter);
    TESS_FIELD(t, velocitySmooth);
}

} // namespace VeloranFPSRuntime
