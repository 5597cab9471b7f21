#pragma once
// Analytic two-bone inverse kinematics (thigh-shin-foot, upper arm-forearm-hand), in world space.
//
// The limb bends in the plane that holds the root, the target and the middle joint as posed now, so the knee or
// elbow keeps pointing where the animation has it; only when the pose is straight (no plane) does the bend hint
// choose the side. Out of reach, the limb straightens and points at the target; never NaN.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

/// The three joints of a limb and the world rotations of its first two bones.
struct TwoBoneChain {
    Vector3 root;   ///< upper bone's joint (hip, shoulder), metres
    Vector3 middle; ///< middle joint (knee, elbow)
    Vector3 end;    ///< end effector (ankle, wrist)
    Quaternion rootRotation;
    Quaternion middleRotation;
};

/// New world rotations for the first two bones and where the joints end up.
struct TwoBoneSolution {
    Quaternion rootRotation;
    Quaternion middleRotation;
    Vector3 middle;
    Vector3 end;
};

class TwoBoneIK {
public:
    /// Turns the chain so that its end reaches `target` (or gets as close as the bone lengths allow).
    /// `bendHint` is the direction the middle joint should point to when the chain is straight now.
    static TwoBoneSolution Solve(const TwoBoneChain& chain, const Vector3& target, const Vector3& bendHint);
};

} // namespace engine
