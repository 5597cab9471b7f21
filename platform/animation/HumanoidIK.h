#pragma once
// The IK state of one humanoid animator: its avatar's bones, the goals components set during OnAnimatorIK, and
// the solve that follows (look-at first, since turning the spine moves the arms, then feet, then hands).
//
// Goals last one IK pass: each pass starts with every goal at the animated pose's effector (position and
// rotation) with weights 0, and the look-at weight 0. A position weight moves the effector's target from the
// animated position toward the goal (0.5: halfway); a rotation weight turns the end bone from its pose toward the
// goal rotation.

#include "platform/animation/Avatar.h"
#include "platform/animation/LookAtIK.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

/// The limb ends IK can place.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

class HumanoidIK {
public:
    /// Resolves the avatar's bones below `root` (none without an avatar) and notes, from the pose as it is, which
    /// axis of each bone points where `root` faces. Returns a warning for each mapped path that names no transform.
    std::vector<std::string> Bind(const Avatar* avatar, Transform& root);
    /// The transform of a mapped bone, or nullptr.
    Transform* Bone(HumanBodyBones bone) const;

    /// Starts an IK pass: goals at the animated effectors, weights 0.
    void BeginPass(const Transform& root);
    /// Solves the goals set since BeginPass and rotates the bones.
    void Solve(const Transform& root);

    void SetPosition(AvatarIKGoal goal, const Vector3& position) { Goal(goal).position = position; }
    void SetRotation(AvatarIKGoal goal, const Quaternion& rotation) { Goal(goal).rotation = rotation; }
    void SetPositionWeight(AvatarIKGoal goal, float weight);
    void SetRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    Quaternion GetRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    float GetPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    float GetRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
    void SetLookAtPosition(const Vector3& position) { lookAtPosition_ = position; }
    void SetLookAtWeights(const LookAtWeights& weights) { lookAt_ = weights; }

private:
    struct GoalState {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct Limb {
        HumanBodyBones upper, middle, end;
        bool arm;
    };

    GoalState& Goal(AvatarIKGoal g) { return goals_[static_cast<std::size_t>(g)]; }
    const GoalState& Goal(AvatarIKGoal g) const { return goals_[static_cast<std::size_t>(g)]; }
    static Limb LimbOf(AvatarIKGoal g);
    void SolveLimb(AvatarIKGoal goal, const Transform& root);
    LookAtBone LookBone(HumanBodyBones bone) const;

    static constexpr std::size_t kBones = static_cast<std::size_t>(HumanBodyBones::LastBone);
    std::array<Handle<Transform>, kBones> bones_{};
    std::array<Vector3, kBones> localForward_{};
    std::array<GoalState, 4> goals_{};
    Vector3 lookAtPosition_;
    LookAtWeights lookAt_;
};

} // namespace engine
