/*
 * Resolves an avatar's mapped bones to transforms and, in each pass, bends limbs and turns the
 * look toward goals set from outside. Bind fills the bone table first; each pass then runs
 * BeginPass, the setters and Solve in that order. BeginPass reads the pose the bones hold at that
 * moment, so the animated pose must already be written. A bone that is unmapped reads as nullptr,
 * and a limb that needs it is left alone.
 */
#include "platform/animation/HumanoidIK.h"

#include "platform/animation/TwoBoneIK.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace engine {

std::vector<std::string> HumanoidIK::Bind(const Avatar* avatar, Transform& root) {
    std::vector<std::string> warnings;
    // Cleared first, so that a null avatar or a path that fails below leaves no bone from an
    // earlier call.
    bones_.fill({});
    localForward_.fill(Vector3::Forward());
    if (!avatar) return warnings;
    const Vector3 facing = root.GetForward();
    for (std::size_t i = 0; i < kBones; ++i) {
        const auto bone = static_cast<HumanBodyBones>(i);
        const std::string& path = avatar->GetBonePath(bone);
        if (path.empty()) continue;
        Transform* t = root.Find(path);
        if (!t) {
            warnings.push_back("avatar bone " + std::string(HumanBodyBoneName(bone)) + " at '" + path +
                               "' names no transform below '" + root.GetGameObject().GetName() + "'");
            continue;
        }
        bones_[i] = t;
        // Undoing the bone's world rotation expresses the facing in the bone's own axes. LookAtIK
        // multiplies it by the current rotation to find where the bone looks, so the pose at Bind
        // defines what looking straight ahead means.
        localForward_[i] = (t->GetRotation().Inverse() * facing).Normalized();
    }
    return warnings;
}

Transform* HumanoidIK::Bone(HumanBodyBones bone) const {
    const auto i = static_cast<std::size_t>(bone);
    return i < kBones ? bones_[i].Get() : nullptr;
}

void HumanoidIK::SetPositionWeight(AvatarIKGoal goal, float weight) {
    Goal(goal).positionWeight = Mathf::Clamp01(weight);
}

void HumanoidIK::SetRotationWeight(AvatarIKGoal goal, float weight) {
    Goal(goal).rotationWeight = Mathf::Clamp01(weight);
}

HumanoidIK::Limb HumanoidIK::LimbOf(AvatarIKGoal g) {
    using B = HumanBodyBones;
    switch (g) {
    case AvatarIKGoal::LeftFoot:
        return {B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, false};
    case AvatarIKGoal::RightFoot:
        return {B::RightUpperLeg, B::RightLowerLeg, B::RightFoot, false};
    case AvatarIKGoal::LeftHand:
        return {B::LeftUpperArm, B::LeftLowerArm, B::LeftHand, true};
    case AvatarIKGoal::RightHand:
        return {B::RightUpperArm, B::RightLowerArm, B::RightHand, true};
    }
    // Reached only by a value outside the four goals, which is treated as the left leg.
    return {B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, false};
}

void HumanoidIK::BeginPass(const Transform& root) {
    for (std::size_t g = 0; g < goals_.size(); ++g) {
        GoalState& s = goals_[g];
        s.positionWeight = s.rotationWeight = 0.0f;
        // Without an end bone the goal keeps its earlier position and rotation; SolveLimb skips
        // such a limb whatever its weights.
        if (const Transform* end = Bone(LimbOf(static_cast<AvatarIKGoal>(g)).end)) {
            s.position = end->GetPosition();
            s.rotation = end->GetRotation();
        }
    }
    lookAt_ = LookAtWeights{};
    const Transform* head = Bone(HumanBodyBones::Head);
    // Until a component sets a target, the look goes straight ahead of the head, or of the root
    // when no head is mapped.
    lookAtPosition_ = (head ? head->GetPosition() : root.GetPosition()) + root.GetForward();
}

LookAtBone HumanoidIK::LookBone(HumanBodyBones bone) const {
    return {Bone(bone), localForward_[static_cast<std::size_t>(bone)]};
}

void HumanoidIK::SolveLimb(AvatarIKGoal goal, const Transform& root) {
    const GoalState& g = Goal(goal);
    if (g.positionWeight <= 0.0f && g.rotationWeight <= 0.0f) return;
    const Limb limb = LimbOf(goal);
    Transform* upper = Bone(limb.upper);
    Transform* middle = Bone(limb.middle);
    Transform* end = Bone(limb.end);
    // All three bones are needed, even when only the end bone's rotation has a weight.
    if (!upper || !middle || !end) return;
    if (g.positionWeight > 0.0f) {
        const Vector3 target = Vector3::Lerp(end->GetPosition(), g.position, g.positionWeight);
        const TwoBoneChain chain{upper->GetPosition(), middle->GetPosition(), end->GetPosition(), upper->GetRotation(),
                                 middle->GetRotation()};
        // Knees bend forward, elbows backward; the hint only matters for a limb posed straight.
        const Vector3 hint = limb.arm ? -root.GetForward() : root.GetForward();
        const TwoBoneSolution s = TwoBoneIK::Solve(chain, target, hint);
        // The end bone keeps its local rotation and so follows the limb, unless a rotation goal says otherwise.
        upper->SetRotation(s.rootRotation);
        middle->SetRotation(s.middleRotation);
    }
    // Done after the position solve, because turning the upper and middle bones carries the end
    // bone along and changes the rotation this blend starts from.
    if (g.rotationWeight > 0.0f) end->SetRotation(Quaternion::Slerp(end->GetRotation(), g.rotation, g.rotationWeight));
}

void HumanoidIK::Solve(const Transform& root) {
    if (lookAt_.weight > 0.0f) {
        // UpperChest gets no share of the turn, since the chain has no place for it.
        const LookAtChain chain{LookBone(HumanBodyBones::Spine),   LookBone(HumanBodyBones::Chest),
                                LookBone(HumanBodyBones::Neck),    LookBone(HumanBodyBones::Head),
                                LookBone(HumanBodyBones::LeftEye), LookBone(HumanBodyBones::RightEye)};
        LookAtIK::Solve(chain, lookAtPosition_, lookAt_, root.GetForward());
    }
    for (AvatarIKGoal g :
         {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand})
        SolveLimb(g, root);
}

} // namespace engine
