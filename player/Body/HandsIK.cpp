/*
 * Moves both hand goals toward their targets during the IK pass, with one shared routine for the
 * two hands. CalculateLeftHandIK and CalculateRightHandIK bundle a hand's settings with references
 * to its stored pose and update flag, and CalculateHandIK writes its results back through them.
 * The stored pose carries the smoothing from one pass to the next.
 */
#include "player/Body/HandsIK.h"

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace VeloranFPSRuntime::SystemModules {

void HandsIK::OnCalculateIK(int layerIndex) {
    (void)layerIndex;
    CalculateLeftHandIK();
    CalculateRightHandIK();
}

void HandsIK::CalculateLeftHandIK() {
    CalculateHandIK({engine::AvatarIKGoal::LeftHand, leftHandTarget.Get(), leftHandWeight, leftHandSmooth,
                     leftHandIKPosition, leftHandIKRotation, updateLeftIKPosAndRot});
}

void HandsIK::CalculateRightHandIK() {
    CalculateHandIK({engine::AvatarIKGoal::RightHand, rightHandTarget.Get(), rightHandWeight, rightHandSmooth,
                     rightHandIKPosition, rightHandIKRotation, updateRightIKPosAndRot});
}

void HandsIK::CalculateHandIK(const Hand& hand) {
    engine::Animator* anim = animator.Get();
    if (!anim) return;
    if (!hand.target) {
        // Without a target the stored pose goes stale, so the flag makes the next pass with a
        // target and a positive weight start from the animated pose.
        hand.update = true;
        return;
    }
    anim->SetIKPositionWeight(hand.goal, hand.weight);
    anim->SetIKRotationWeight(hand.goal, hand.weight);
    // The weights are written before this exit, so a weight of 0 still reaches the animator.
    if (!(hand.weight > 0.0f)) return;
    if (hand.update) {
        hand.position = anim->GetIKPosition(hand.goal);
        hand.rotation = anim->GetIKRotation(hand.goal);
        hand.update = false;
    }
    const float step = hand.smooth * engine::Time::DeltaTime();
    // With smooth 10 and a frame of 0.02 s the step is 0.2, a fifth of the remaining way. A frame
    // of 0.15 s gives 1.5, which the clamp cuts to 1 so that the position lands on the target
    // instead of passing it.
    anim->SetIKPosition(hand.goal,
                        hand.position + (hand.target->GetPosition() - hand.position) * engine::Mathf::Clamp01(step));
    anim->SetIKRotation(hand.goal, engine::Quaternion::Slerp(hand.rotation, hand.target->GetRotation(), step));
    // The goal just set is the starting point of the next pass.
    hand.position = anim->GetIKPosition(hand.goal);
    hand.rotation = anim->GetIKRotation(hand.goal);
}

void HandsIK::RegisterType() {
    auto t = TESS_REGISTER_TYPE(HandsIK, InverseKinematic, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, leftHandTarget);
    TESS_FIELD(t, rightHandTarget);
    TESS_FIELD(t, leftHandWeight);
    TESS_FIELD(t, rightHandWeight);
    TESS_FIELD(t, leftHandSmooth);
    TESS_FIELD(t, rightHandSmooth);
}

} // namespace VeloranFPSRuntime::SystemModules
