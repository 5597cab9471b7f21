#pragma once
// A humanoid avatar: which bone (by path under the animator's object) plays each part of a human body, so that
// game code and the IK pass can reach "the left foot" or "the head" of any rig.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The parts of a human body an avatar can map. Values are stable (they index tables and appear in files by name).
enum class HumanBodyBones {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftEye,
    RightEye,
    Jaw,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    LeftToes,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    RightToes,
    LastBone ///< the number of bones; not a bone
};

/// The bone's name as files write it ("LeftUpperArm"); "" for LastBone.
std::string_view HumanBodyBoneName(HumanBodyBones bone);
/// The bone with that exact name, or nothing.
std::optional<HumanBodyBones> HumanBodyBoneFromName(std::string_view name);

class Avatar {
public:
    std::string name;
    /// The file the avatar was loaded from; empty for one made in code.
    std::string source;
    /// Path of the bone whose motion is root motion; "" (the default) is the animator's object itself.
    std::string rootMotionBone;

    /// Maps `bone` to `path` (names below the animator's object, "/"-separated); "" unmaps it.
    void SetBonePath(HumanBodyBones bone, std::string path);
    /// The mapped path, or "" when the bone is not mapped.
    const std::string& GetBonePath(HumanBodyBones bone) const;
    bool HasBone(HumanBodyBones bone) const { return !GetBonePath(bone).empty(); }
    /// A humanoid avatar maps at least the hips, the head and both legs' three bones.
    bool IsHuman() const;

private:
    std::array<std::string, static_cast<std::size_t>(HumanBodyBones::LastBone)> paths_;
};

} // namespace engine
