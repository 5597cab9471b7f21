/*
 * Maps body parts to bone paths and to the names files use, with the enum value as the index into
 * both tables and a range check before each access, so that LastBone reads as an empty name or an
 * unmapped bone.
 */
#include "platform/animation/Avatar.h"

namespace engine {

namespace {

// The order must match HumanBodyBones, because a name's position is its enum value: entry 9 is
// LeftShoulder in both.
constexpr std::array<std::string_view, static_cast<std::size_t>(HumanBodyBones::LastBone)> kNames = {
    "Hips",          "Spine",         "Chest",        "UpperChest",   "Neck",         "Head",     "LeftEye",
    "RightEye",      "Jaw",           "LeftShoulder", "LeftUpperArm", "LeftLowerArm", "LeftHand", "RightShoulder",
    "RightUpperArm", "RightLowerArm", "RightHand",    "LeftUpperLeg", "LeftLowerLeg", "LeftFoot", "LeftToes",
    "RightUpperLeg", "RightLowerLeg", "RightFoot",    "RightToes",
};

std::size_t IndexOf(HumanBodyBones bone) {
    return static_cast<std::size_t>(bone);
}

} // namespace

std::string_view HumanBodyBoneName(HumanBodyBones bone) {
    const std::size_t i = IndexOf(bone);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<HumanBodyBones> HumanBodyBoneFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<HumanBodyBones>(i);
    return std::nullopt;
}

void Avatar::SetBonePath(HumanBodyBones bone, std::string path) {
    const std::size_t i = IndexOf(bone);
    if (i < paths_.size()) paths_[i] = std::move(path);
}

const std::string& Avatar::GetBonePath(HumanBodyBones bone) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    const std::size_t i = IndexOf(bone);
    return i < paths_.size() ? paths_[i] : none;
}

// Stops at the first required bone without a path; arms, spine and toes may be missing.
bool Avatar::IsHuman() const {
    for (HumanBodyBones b : {HumanBodyBones::Hips, HumanBodyBones::Head, HumanBodyBones::LeftUpperLeg,
                             HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot, HumanBodyBones::RightUpperLeg,
                             HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot})
        if (!HasBone(b)) return false;
    return true;
}

} // namespace engine
