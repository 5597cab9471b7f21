/*
 * Plants a humanoid's feet on the ground during the animator's IK pass. Start resolves both foot
 * bones and checks the weight parameters, and IsActive holds the pass back until that check has
 * succeeded. A pass casts a vertical line through each foot and turns the hit into a goal position
 * and rotation. The goal heights stay in leftFootY and rightFootY, which GetFootDelta compares.
 * The base's Awake must have found the animator before Start runs.
 */
#include "player/Body/FootIK.h"

#include "platform/physics/Physics.h"

#include <cmath>

namespace VeloranFPSRuntime::SystemModules {

using engine::Quaternion;
using engine::Vector3;

// The base condition is tested live, while hasParameters is the result Start cached, so the
// component stays inactive until Start has run.
bool FootIK::IsActive() const {
    return InverseKinematic::IsActive() && hasParameters;
}

void FootIK::Start() {
    engine::Animator* anim = animator.Get();
    if (!anim) return;
    leftFoot = anim->GetBoneTransform(engine::HumanBodyBones::LeftFoot);
    rightFoot = anim->GetBoneTransform(engine::HumanBodyBones::RightFoot);
    hasParameters = HasRequiredParameters();
}

bool FootIK::HasRequiredParameters() const {
    const engine::Animator* anim = animator.Get();
    return anim && anim->HasParameter(static_cast<std::int32_t>(leftFootParameter)) &&
           anim->HasParameter(static_cast<std::int32_t>(rightFootParameter));
}

Vector3 FootIK::GetFootOrigin(const engine::Transform& foot, float legDistance) const {
    return foot.GetPosition() + Vector3::Up() * legDistance;
}

Vector3 FootIK::GetFootTarget(const engine::Transform& foot, float legDistance) const {
    return foot.GetPosition() + Vector3::Down() * legDistance;
}

Vector3 FootIK::GetFootPosition(const Vector3& hitPoint) const {
    return hitPoint + Vector3::Up() * offset;
}

// Projecting the forward onto the ground plane makes it perpendicular to the normal, so the foot
// can pitch with the slope and still keep its heading.
Quaternion FootIK::GetFootRotation(const engine::Transform& foot, const Vector3& normal) const {
    return Quaternion::LookRotation(Vector3::ProjectOnPlane(foot.GetForward(), normal), normal);
}

// The offset is in both heights and cancels out: goals at 0.225 and 0.525 give 0.3.
float FootIK::GetFootDelta() const {
    return std::fabs(leftFootY - rightFootY);
}

void FootIK::OnCalculateIK(int layerIndex) {
    (void)layerIndex;
    engine::Animator* anim = animator.Get();
    if (!anim) return;
    const float legDistance = GetLegDistance();
    PlaceFoot(*anim, leftFoot.Get(), engine::AvatarIKGoal::LeftFoot, static_cast<std::int32_t>(leftFootParameter),
              legDistance, leftFootY);
    PlaceFoot(*anim, rightFoot.Get(), engine::AvatarIKGoal::RightFoot, static_cast<std::int32_t>(rightFootParameter),
              legDistance, rightFootY);
}

void FootIK::PlaceFoot(engine::Animator& anim, const engine::Transform* foot, engine::AvatarIKGoal goal, int weightId,
                       float legDistance, float& footY) const {
    const float weight = anim.GetFloat(weightId);
    if (!foot) return;
    // With a leg distance of 1, a foot at height 0.3 is searched from 1.3 down to -0.7. Ground hit
    // at 0.1 puts the goal at 0.225 with the default offset. Starting above the foot also finds
    // ground that the animated foot has sunk into.
    const auto hit = engine::Physics::Linecast(GetFootOrigin(*foot, legDistance), GetFootTarget(*foot, legDistance),
                                               cullingLayer, engine::QueryTriggerInteraction::Ignore);
    // Without ground in reach no goal is set and footY keeps the height of the last hit.
    if (!hit) return;
    const Vector3 position = GetFootPosition(hit->point);
    anim.SetIKPositionWeight(goal, weight);
    anim.SetIKPosition(goal, position);
    footY = position.y;
    anim.SetIKRotation(goal, GetFootRotation(*foot, hit->normal));
    anim.SetIKRotationWeight(goal, weight);
}

void FootIK::RegisterType() {
    auto t = TESS_REGISTER_TYPE(FootIK, InverseKinematic, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, leftFootParameter);
    TESS_FIELD(t, rightFootParameter);
    TESS_FIELD(t, offset);
    TESS_FIELD(t, range);
    TESS_FIELD(t, cullingLayer);
}

} // namespace VeloranFPSRuntime::SystemModules
