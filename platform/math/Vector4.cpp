/*
 * Holds the out-of-line Vector4 operations, which treat w as a plain fourth component, so no
 * homogeneous divide takes place.
 */
#include "platform/math/Vector4.h"

#include "platform/math/detail/FormatFloats.h"

namespace engine {

std::string Vector4::ToString() const {
    return detail::FormatFloats({x, y, z, w});
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistance) {
    const Vector4 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    // Zero distance returns here, before the division below; otherwise a negative maxDistance
    // skips arrival and moves away from target.
    if (sqrDistance == 0.0f || (maxDistance >= 0.0f && sqrDistance <= maxDistance * maxDistance)) return target;
    return current + delta / std::sqrt(sqrDistance) * maxDistance;
}

Vector4 Vector4::Project(const Vector4& v, const Vector4& onNormal) {
    const float sqr = onNormal.SqrMagnitude();
    if (sqr < 1e-15f) return Zero();
    return onNormal * (Dot(v, onNormal) / sqr);
}

} // namespace engine
