/*
 * Drives a humanoid's feet, gaze and hands through the animator's IK goals and fits the capsule to
 * uneven ground. The work is split over two callbacks: OnAnimatorIK places the goals and records
 * the height of each foot goal, and Update uses those heights to set the capsule. Start has to run
 * first, since the capsule height is always worked out from the one stored there.
 */
#include "player/Body/CharacterIKSystem.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

#include <cmath>

namespace VeloranFPSRuntime::SystemModules {

using engine::Quaternion;
using engine::Vector3;

void CharacterIKSystem::Start() {
    if (const engine::CapsuleCollider* capsule = GetCapsuleCollider()) storedColliderHeight = capsule->height;
}

void CharacterIKSystem::Update() {
    if (ikIsActive && GetAnimator() && GetCapsuleCollider()) HandleColliderOffset();
}

void CharacterIKSystem::OnAnimatorIK(int layerIndex) {
    (void)layerIndex;
    if (!ikIsActive || !GetAnimator()) return;
    FootIKProcessing();
    UpperBodyIKProcessing();
    HandsIKProcessing();
}

void CharacterIKSystem::HandleColliderOffset() {
    engine::CapsuleCollider* capsule = GetCapsuleCollider();
    if (!capsule) return;
    // Starts from the stored height, not the current one, so the shortening does not add up over
    // frames. With a stored 1.8 m and feet 0.2 m apart in height, the capsule becomes 1.8 - 0.2 *
    // 1.75 = 1.45 m; once moving, it gets the full height back.
    capsule->height = GetHorizontalVelocity().Magnitude() < kStandingSpeed
                          ? storedColliderHeight - GetFootDelta() * deltaAmplifier
                          : storedColliderHeight;
}

float CharacterIKSystem::GetLegDistance() const {
    // The 0.8 keeps the divisor above zero. Standing gives 1.25, so the ray runs from 1.5 m above
    // the foot to 0.625 m below it; at 4.2 m/s it gives 0.2, and the ray shrinks to 0.45 m above
    // and 0.1 m below.
    return 1.0f / (GetHorizontalVelocity().Magnitude() + 0.8f);
}

Vector3 CharacterIKSystem::GetFootOrigin(const engine::Transform& foot, float legDistance) const {
    return foot.GetPosition() + Vector3::Up() * (legDistance + 0.25f);
}

Vector3 CharacterIKSystem::GetFootTarget(const engine::Transform& foot, float legDistance) const {
    return foot.GetPosition() + Vector3::Down() * (0.5f * legDistance);
}

Vector3 CharacterIKSystem::GetFootPosition(const Vector3& hitPoint) const {
    return hitPoint + Vector3::Up() * footOffset;
}

Quaternion CharacterIKSystem::GetFootRotation(const engine::Transform& foot, const Vector3& normal) const {
    // Projecting forward onto the ground plane makes it perpendicular to the normal, so the normal
    // can serve as the exact up axis.
    const Quaternion onGround =
        Quaternion::LookRotation(Vector3::ProjectOnPlane(GetTransform().GetForward(), normal), normal);
    const Vector3 e = onGround.EulerAngles();
    // Pitch and roll come from the slope, yaw from the animated foot, so turned-out toes stay
    // turned out.
    return Quaternion::Euler(e.x, foot.GetEulerAngles().y, e.z);
}

Vector3 CharacterIKSystem::GetHorizontalVelocity() const {
    Vector3 v = GetVelocity();
    v.y = 0.0f;
    return v;
}

float CharacterIKSystem::GetFootDelta() const {
    return std::fabs(leftFootY - rightFootY);
}

float CharacterIKSystem::PlaceFoot(engine::Animator& animator, const engine::Transform& foot, engine::AvatarIKGoal goal,
                                   float legDistance, float previousY) const {
    const auto hit = engine::Physics::Linecast(GetFootOrigin(foot, legDistance), GetFootTarget(foot, legDistance),
                                               groundLayer, engine::QueryTriggerInteraction::Ignore);
    // Without ground in reach no goal is set, and returning the old height keeps GetFootDelta from
    // jumping.
    if (!hit) return previousY;
    const Vector3 position = GetFootPosition(hit->point);
    animator.SetIKPositionWeight(goal, 1.0f);
    animator.SetIKPosition(goal, position);
    if (processFootRotation) {
        animator.SetIKRotationWeight(goal, 1.0f);
        animator.SetIKRotation(goal, GetFootRotation(foot, hit->normal));
    }
    // The height includes footOffset; as both feet carry the same offset, it cancels out in
    // GetFootDelta.
    return position.y;
}

void CharacterIKSystem::FootIKProcessing() {
    engine::Animator* animator = GetAnimator();
    if (!animator) return;
    const float legDistance = GetLegDistance();
    // A foot that is not set keeps its last recorded height, which is 0 from the start.
    if (const engine::Transform* foot = leftFoot.Get())
        leftFootY = PlaceFoot(*animator, *foot, engine::AvatarIKGoal::LeftFoot, legDistance, leftFootY);
    if (const engine::Transform* foot = rightFoot.Get())
        rightFootY = PlaceFoot(*animator, *foot, engine::AvatarIKGoal::RightFoot, legDistance, rightFootY);
}

void CharacterIKSystem::UpperBodyIKProcessing() {
    engine::Animator* animator = GetAnimator();
    const engine::Transform* target = lookTarget.Get();
    if (!animator || !target) return;
    animator->SetLookAtPosition(target->GetPosition());
    animator->SetLookAtWeight(weight, bodyWeight, headWeight, eyesWeight, clampWeight);
}

void CharacterIKSystem::HandsIKProcessing() {
    engine::Animator* animator = GetAnimator();
    if (!animator) return;
    const engine::Transform* left = leftHandTarget.Get();
    const engine::Transform* right = rightHandTarget.Get();
    const float target = left && right ? 1.0f : 0.0f;
    // Both hands share this weight, and each frame starts from its current value, so a fade can
    // turn back midway when a target is set or cleared.
    handWeight = engine::Mathf::SmoothStep(handWeight, target, handIKSmooth * engine::Time::DeltaTime());
    // With only one target set, that hand still follows it while the shared weight falls to 0; the
    // hand without a target gets no goal.
    const auto steer = [&](engine::AvatarIKGoal goal, const engine::Transform* t) {
        if (!t) return;
        animator->SetIKPositionWeight(goal, handWeight);
        animator->SetIKRotationWeight(goal, handWeight);
        animator->SetIKPosition(goal, t->GetPosition());
        animator->SetIKRotation(goal, t->GetRotation());
    };
    steer(engine::AvatarIKGoal::LeftHand, left);
    steer(engine::AvatarIKGoal::RightHand, right);
}

void CharacterIKSystem::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CharacterIKSystem, engine::Behaviour, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, ikIsActive);
    TESS_FIELD(t, leftFoot);
    TESS_FIELD(t, rightFoot);
    TESS_FIELD(t, groundLayer);
    TESS_FIELD(t, footOffset);
    TESS_FIELD(t, deltaAmplifier);
    TESS_FIELD(t, colliderSmooth);
    TESS_FIELD(t, processFootRotation);
    TESS_FIELD(t, lookTarget);
    TESS_FIELD(t, weight);
    TESS_FIELD(t, bodyWeight);
    TESS_FIELD(t, headWeight);
    TESS_FIELD(t, eyesWeight);
    TESS_FIELD(t, clampWeight);
    TESS_FIELD(t, leftHandTarget);
    TESS_FIELD(t, rightHandTarget);
    TESS_FIELD(t, handIKSmooth);
}

} // namespace VeloranFPSRuntime::SystemModules
