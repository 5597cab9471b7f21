/*
 * Steps, limits, measures and prints 2D vectors, keeping no state between calls. SmoothDamp bounds
 * its lag with ClampMagnitude and returns the spring's speed through velocity, which the caller
 * must pass back on the next step; SignedAngle only adds a sign to Angle.
 */
#include "platform/math/Vector2.h"

#include "platform/math/detail/FormatFloats.h"

namespace engine {

std::string Vector2::ToString() const {
    return detail::FormatFloats({x, y});
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
    const Vector2 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    // The zero test keeps the division below from being 0 / 0. A negative maxDistance skips the
    // arrival test, so the step leads directly away from target.
    if (sqrDistance == 0.0f || (maxDistance >= 0.0f && sqrDistance <= maxDistance * maxDistance)) return target;
    return current + delta / std::sqrt(sqrDistance) * maxDistance;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    // A zero vector returns here, before the division. With maxLength 2, (3, 4) has 25 > 4 and
    // becomes (1.2, 1.6).
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    // atan2 of |cross| and dot keeps full precision for tiny and near-180 angles, where acos loses it.
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = Dot(from, to);
    if (cross == 0.0f && dot == 0.0f) return 0.0f;
    return std::atan2(Mathf::Abs(cross), dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    const float cross = from.x * to.y - from.y * to.x;
    // Exactly opposite directions have cross 0 and give +180.
    return cross < 0.0f ? -Angle(from, to) : Angle(from, to);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Written as a negation so that NaN also returns here, leaving velocity untouched.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(1e-4f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    // The spring chases a point at most maxSpeed * smoothTime away, while the snap below tests the
    // real target.
    const Vector2 clampedTarget = current - change;
    const Vector2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector2 output = clampedTarget + (change + temp) * decay;

    // Landing beyond the target (or starting on it) snaps to the target and stops.
    const Vector2 toTarget = target - current;
    if (toTarget.SqrMagnitude() == 0.0f || Dot(toTarget, output - target) > 0.0f) {
        output = target;
        velocity = Zero();
    }
    return output;
}

} // namespace engine
