/*
 * Turns the controller's velocity into two animator floats once a frame. Awake looks up the
 * animator and the controller on the same object, LateUpdate reads the velocity, and the two
 * setters write through name hashes cached on first use. A missing controller skips the frame, and
 * a missing animator makes the setters do nothing.
 */
#include "ai/Animation/AnimatorSystem1D.h"

#include "ai/Core/AIController.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::AIModules {

void AnimatorSystem1D::Awake() {
    animator = GetComponent<engine::Animator>();
    controller = GetComponent<AIController>();
}

AIController* AnimatorSystem1D::GetController() const {
    return controller.Get();
}

void AnimatorSystem1D::LateUpdate() {
    const AIController* owner = controller.Get();
    if (owner == nullptr) return;
    const engine::Vector3 velocity = owner->GetVelocity();
    SetSpeedParameter(velocity.Magnitude());
    // The velocity is not turned into the body's axes: (3, 0, 4) gives speed 5 and, with a
    // DirectionValue of 1, direction 3 whichever way the enemy faces.
    SetBackWardAnimation(velocity.x * DirectionValue);
}

void AnimatorSystem1D::SetSpeedParameter(float value) {
    if (engine::Animator* a = animator.Get()) a->SetFloat(SpeedHash(), value);
}

void AnimatorSystem1D::SetBackWardAnimation(float value) {
    if (engine::Animator* a = animator.Get()) a->SetFloat(DirectionHash(), value);
}

// Zero means not looked up yet; the SetSpeedParameter overload that takes a parameter writes zero
// back, so the next use hashes the new name.
int AnimatorSystem1D::SpeedHash() {
    // Kept from the first use: the speed parameter is fixed for the component's life.
    if (speedHash_ == 0) speedHash_ = speedParameter.GetNameHash();
    return speedHash_;
}

int AnimatorSystem1D::DirectionHash() {
    if (directionHash_ == 0) directionHash_ = directionParameter.GetNameHash();
    return directionHash_;
}

void AnimatorSystem1D::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AnimatorSystem1D, engine::Behaviour, VeloranFPSRuntime::AIModules);
    TESS_FIELD(t, speedParameter);
    TESS_FIELD(t, directionParameter);
    TESS_FIELD(t, DirectionValue);
}

} // namespace VeloranFPSRuntime::AIModules
