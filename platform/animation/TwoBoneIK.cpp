#include "platform/animation/TwoBoneIK.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTiny = 1e-6f;

/// The part of `v` perpendicular to the unit direction `axis`, normalised; zero when there is none.
Vector3 Perpendicular(const Vector3& v, const Vector3& axis) {
    return (v - axis * Vector3::Dot(v, axis)).Normalized();
}

} // namespace

TwoBoneSolution TwoBoneIK::Solve(const TwoBoneChain& chain, const Vector3& target, const Vector3& bendHint) {
    TwoBoneSolution out{chain.rootRotation, chain.middleRotation, chain.middle, chain.end};
    const Vector3 upper = chain.middle - chain.root;
    const Vector3 lower = chain.end - chain.middle;
    const float a = upper.Magnitude();
    const float b = lower.Magnitude();
    if (a < kTiny || b < kTiny) return out;

    const Vector3 toTarget = target - chain.root;
    float d = toTarget.Magnitude();
    Vector3 dir = d > kTiny ? toTarget / d : (chain.end - chain.root).Normalized();
    if (dir.SqrMagnitude() == 0.0f) dir = upper / a;
    d = std::clamp(d, std::abs(a - b), a + b);

    // The bend plane: the middle joint's offset from the root-target line as posed, else the hint, else any side.
    Vector3 pole = Perpendicular(upper, dir);
    if (pole.SqrMagnitude() == 0.0f) pole = Perpendicular(bendHint, dir);
    if (pole.SqrMagnitude() == 0.0f)
        pole = Perpendicular(std::abs(dir.y) < 0.9f ? Vector3::Up() : Vector3::Forward(), dir);

    // Law of cosines for the angle at the root between the target line and the upper bone.
    const float cosRoot = d > kTiny ? std::clamp((a * a + d * d - b * b) / (2.0f * a * d), -1.0f, 1.0f) : 1.0f;
    const float sinRoot = std::sqrt(std::max(0.0f, 1.0f - cosRoot * cosRoot));
    const Vector3 middle = chain.root + dir * (a * cosRoot) + pole * (a * sinRoot);

    const Quaternion turnRoot = Quaternion::FromToRotation(upper, middle - chain.root);
    const Vector3 endAfterRoot = chain.root + turnRoot * (chain.end - chain.root);
    const Vector3 reach = chain.root + dir * d;
    const Quaternion turnMiddle = Quaternion::FromToRotation(endAfterRoot - middle, reach - middle);

    out.rootRotation = (turnRoot * chain.rootRotation).Normalized();
    out.middleRotation = (turnMiddle * turnRoot * chain.middleRotation).Normalized();
    out.middle = middle;
    out.end = middle + turnMiddle * (endAfterRoot - middle);
    return out;
}

} // namespace engine
