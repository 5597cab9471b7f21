#include "platform/math/Vector3.h"

#include "platform/math/detail/FormatFloats.h"

namespace engine {

namespace {

// Below this length a vector has no usable direction.
constexpr float kTinyLength = 1e-6f;

// Any unit vector perpendicular to the unit vector d, for turning between opposite directions.
Vector3 AnyPerpendicular(const Vector3& d) {
    const Vector3 helper = Mathf::Abs(d.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(d, helper).Normalized();
}

// The unit vector perpendicular to unit `from`, in the plane of `from` and unit `to`, on the side of `to`.
Vector3 PerpendicularToward(const Vector3& from, const Vector3& to, float dot) {
    const Vector3 perp = to - from * dot;
    const float length = perp.Magnitude();
    return length > kTinyLength ? perp / length : AnyPerpendicular(from);
}

} // namespace

std::string Vector3::ToString() const {
    return detail::FormatFloats({x, y, z});
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = onNormal.SqrMagnitude();
    if (sqr < 1e-15f) return Zero();
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistance >= 0.0f && sqrDistance <= maxDistance * maxDistance)) return target;
    return current + delta / std::sqrt(sqrDistance) * maxDistance;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // atan2 of |cross| and dot keeps full precision for tiny and near-180 angles, where acos loses it.
    const float crossLength = Cross(from, to).Magnitude();
    const float dot = Dot(from, to);
    if (crossLength == 0.0f && dot == 0.0f) return 0.0f;
    return std::atan2(crossLength, dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                               float maxMagnitudeDelta) {
    const float currentLength = current.Magnitude();
    const float targetLength = target.Magnitude();
    if (currentLength < kTinyLength || targetLength < kTinyLength)
        return MoveTowards(current, target, maxMagnitudeDelta);

    const Vector3 from = current / currentLength;
    const Vector3 to = target / targetLength;
    const float dot = Mathf::Clamp(Dot(from, to), -1.0f, 1.0f);
    const float angle = Angle(from, to) * Mathf::Deg2Rad;
    const float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    const float maxRadians = maxDegreesDelta * Mathf::Deg2Rad;
    if (maxRadians >= angle) return to * length;

    // A negative limit turns away from the target, but never beyond the opposite direction.
    const float step = Mathf::Max(maxRadians, angle - Mathf::Pi);
    const Vector3 perp = PerpendicularToward(from, to, dot);
    return (from * std::cos(step) + perp * std::sin(step)) * length;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    if (lengthA < kTinyLength || lengthB < kTinyLength) return LerpUnclamped(a, b, t);

    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float dot = Mathf::Clamp(Dot(from, to), -1.0f, 1.0f);
    const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    // Nearly equal directions: the arc is a straight line to float precision, and dividing by its sine would not be.
    if (dot > 0.9995f) return LerpUnclamped(from, to, t).Normalized() * length;

    const float angle = Angle(from, to) * Mathf::Deg2Rad * t;
    const Vector3 perp = PerpendicularToward(from, to, dot);
    return (from * std::cos(angle) + perp * std::sin(angle)) * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(1e-4f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 clampedTarget = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;

    // Landing beyond the target (or starting on it) snaps to the target and stops.
    const Vector3 toTarget = target - current;
    if (toTarget.SqrMagnitude() == 0.0f || Dot(toTarget, output - target) > 0.0f) {
        output = target;
        velocity = Zero();
    }
    return output;
}

} // namespace engine
