#pragma once
// Closest points on the primitive shapes, in world space.

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine::detail {

/// The point of a box (centre, rotation, half extents) nearest `p`; `p` itself when inside.
inline Vector3 ClosestOnBox(const Vector3& p, const Vector3& centre, const Quaternion& rotation, const Vector3& half) {
    const Vector3 local = Quaternion::Inverse(rotation) * (p - centre);
    const Vector3 clamped(Mathf::Clamp(local.x, -half.x, half.x), Mathf::Clamp(local.y, -half.y, half.y),
                          Mathf::Clamp(local.z, -half.z, half.z));
    return centre + rotation * clamped;
}

/// The point of the segment [a, b] nearest `p`.
inline Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    if (len2 <= 1e-12f) return a;
    return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

/// The point of a capsule (segment [a, b] swept by `radius`) nearest `p`; `p` itself when inside.
inline Vector3 ClosestOnCapsule(const Vector3& p, const Vector3& a, const Vector3& b, float radius) {
    const Vector3 axisPoint = ClosestOnSegment(p, a, b);
    const Vector3 d = p - axisPoint;
    const float dist = d.Magnitude();
    return dist <= radius ? p : axisPoint + d * (radius / dist);
}

/// The componentwise absolute value (a mirrored object still has positive sizes).
inline Vector3 Abs(const Vector3& v) {
    return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)};
}

} // namespace engine::detail
