#pragma once
// Turns a character's spine, chest, neck, head and eyes toward a point, sharing the turn between them.
//
// The look direction is the head's (or, without one, the highest mapped bone's) forward. `weight` says how far
// the look turns toward the target. The spine and chest take `bodyWeight` of that turn between them, evenly; the
// neck and head then take `headWeight` of what is left (at 1 the head ends exactly on the goal); each eye then
// turns toward the target by `eyesWeight`. `clampWeight` limits how far from the body's forward the look may go:
// 0 lets it go anywhere, 0.5 up to 90 degrees, 1 nowhere.

#include "platform/math/Vector3.h"

namespace engine {

class Transform;

struct LookAtWeights {
    float weight = 0.0f;
    float bodyWeight = 0.0f;
    float headWeight = 1.0f;
    float eyesWeight = 0.0f;
    float clampWeight = 0.5f;
};

/// A bone of the chain and the axis, in its own space, that points where the character faces.
struct LookAtBone {
    Transform* bone = nullptr;
    Vector3 localForward = Vector3::Forward();
};

struct LookAtChain {
    LookAtBone spine;
    LookAtBone chest;
    LookAtBone neck;
    LookAtBone head;
    LookAtBone leftEye;
    LookAtBone rightEye;
};

class LookAtIK {
public:
    /// Rotates the chain's bones (world rotations, parents first) toward `target`. `bodyForward` is the direction
    /// the character faces, which the clamp measures from.
    static void Solve(const LookAtChain& chain, const Vector3& target, const LookAtWeights& weights,
                      const Vector3& bodyForward);
    /// The largest angle in degrees between the body's forward and the look for a clamp weight.
    static float MaxAngle(float clampWeight);
};

} // namespace engine
