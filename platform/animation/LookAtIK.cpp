/*
 * Turns a chain of bones so that the character looks at a point. The turn still missing is
 * measured again before each stage, body first, then neck and head, so each stage works on what
 * the earlier ones left. The eyes come last and start from wherever the head has carried them. The
 * bones are changed in place through their world rotations, and a missing bone is skipped.
 */
#include "platform/animation/LookAtIK.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

#include <algorithm>

namespace engine {

namespace {

Vector3 LookOf(const LookAtBone& b) {
    return (b.bone->GetRotation() * b.localForward).Normalized();
}

/// Turns `bone` in world space by `degrees` about `axis`.
void TurnBy(const LookAtBone& b, float degrees, const Vector3& axis) {
    // The turn multiplies from the left, so the axis is in world space and not in the bone's own.
    if (b.bone && degrees != 0.0f) b.bone->SetRotation(Quaternion::AngleAxis(degrees, axis) * b.bone->GetRotation());
}

struct Turn {
    float degrees = 0.0f;
    Vector3 axis = Vector3::Up();
};

Turn TurnBetween(const Vector3& from, const Vector3& to) {
    const AngleAxisRotation r = Quaternion::FromToRotation(from, to).ToAngleAxis();
    return {r.degrees, r.axis};
}

} // namespace

float LookAtIK::MaxAngle(float clampWeight) {
    return 180.0f * (1.0f - Mathf::Clamp01(clampWeight));
}

void LookAtIK::Solve(const LookAtChain& chain, const Vector3& target, const LookAtWeights& w,
                     const Vector3& bodyForward) {
    const float weight = Mathf::Clamp01(w.weight);
    if (weight <= 0.0f) return;
    // The highest mapped bone of the chain stands for the whole look; with none, only the eyes can
    // turn.
    const LookAtBone* ref = chain.head.bone    ? &chain.head
                            : chain.neck.bone  ? &chain.neck
                            : chain.chest.bone ? &chain.chest
                            : chain.spine.bone ? &chain.spine
                                               : nullptr;
    const float maxAngle = MaxAngle(w.clampWeight);
    const Vector3 forward =
        bodyForward.Normalized().SqrMagnitude() > 0.0f ? bodyForward.Normalized() : Vector3::Forward();
    // The direction from `from` to the target, kept within the clamp around the body's forward.
    auto clamped = [&](const Vector3& from, const Vector3& fallback) {
        const Vector3 dir = (target - from).Normalized();
        // A target exactly at the bone gives no direction, so the caller's current look is kept.
        if (dir.SqrMagnitude() == 0.0f) return fallback;
        return Vector3::Angle(forward, dir) > maxAngle ? Vector3::RotateTowards(forward, dir, maxAngle, 0.0f) : dir;
    };

    if (ref) {
        const Vector3 look0 = LookOf(*ref);
        // Where the look should end, measured from the animated look so that stages do not compound the weight.
        auto goalTurn = [&] {
            const Vector3 goal = Vector3::Slerp(look0, clamped(ref->bone->GetPosition(), look0), weight);
            return TurnBetween(LookOf(*ref), goal);
        };
        const float body = Mathf::Clamp01(w.bodyWeight);
        const int bodyBones = (chain.spine.bone ? 1 : 0) + (chain.chest.bone ? 1 : 0);
        if (body > 0.0f && bodyBones > 0) {
            const Turn t = goalTurn();
            // For a 40 degree turn with a body weight of 0.5 and both bones mapped, spine and
            // chest turn 10 degrees each; one bone alone turns 20.
            TurnBy(chain.spine, t.degrees * body / static_cast<float>(bodyBones), t.axis);
            TurnBy(chain.chest, t.degrees * body / static_cast<float>(bodyBones), t.axis);
        }
        const float head = Mathf::Clamp01(w.headWeight);
        if (head > 0.0f) {
            const Turn before = goalTurn();
            if (chain.neck.bone && chain.head.bone) {
                TurnBy(chain.neck, before.degrees * head * 0.5f, before.axis);
                const Turn rest = goalTurn();
                // The head makes up what the neck left. With 40 degrees to go and a head weight of
                // 0.5 the neck turns 10; if 30 then remain, the head turns 30 - 20 = 10 and 20
                // stay open.
                TurnBy(chain.head, std::max(0.0f, rest.degrees - (1.0f - head) * before.degrees), rest.axis);
            } else if (chain.neck.bone || chain.head.bone) {
                TurnBy(chain.head.bone ? chain.head : chain.neck, before.degrees * head, before.axis);
            }
        }
    }
    const float eyes = Mathf::Clamp01(w.eyesWeight);
    for (const LookAtBone* eye : {&chain.leftEye, &chain.rightEye}) {
        if (!eye->bone || eyes <= 0.0f) continue;
        const Vector3 look = LookOf(*eye);
        const Vector3 goal = Vector3::Slerp(look, clamped(eye->bone->GetPosition(), look), weight);
        const Turn t = TurnBetween(look, goal);
        TurnBy(*eye, t.degrees * eyes, t.axis);
    }
}

} // namespace engine
