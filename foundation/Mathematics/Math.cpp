/*
 * Scalar, angle, vector and random helpers that keep no state of their own; the random ones draw
 * from the engine's generator. The centre functions share one averaging template, and the
 * horizontal ones then drop the height. NearClipPlanePoints builds the corners that CullingRayCast
 * can take as its targets. Searches and draws that can find nothing have a fixed fallback: zero,
 * null, an empty optional or an end of the range.
 */
#include "foundation/Mathematics/Math.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/render/camera/Camera.h"

#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace VeloranFPSRuntime::CoreModules::Mathematics {

namespace {

constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;
// Bounds the float redraw loop, which could otherwise run very long when only a sliver of the
// range is acceptable.
constexpr int kMaxFloatDraws = 1000;
constexpr int kMinIntDraws = 3;

// Works on points or on pointers to transforms. A null pointer is left out of the count as well as
// the sum, so {A, null, B} is divided by 2.
template <class Positions> engine::Vector3 Average(const Positions& positions) {
    engine::Vector3 sum;
    int count = 0;
    for (const auto& p : positions) {
        if constexpr (std::is_pointer_v<std::decay_t<decltype(p)>>) {
            if (!p) continue;
            sum += p->GetPosition();
        } else {
            sum += p;
        }
        ++count;
    }
    // Guards the division when the set is empty or holds only null pointers.
    return count > 0 ? sum / static_cast<float>(count) : engine::Vector3::Zero();
}

engine::Vector3 Flatten(engine::Vector3 v) {
    v.y = 0.0f;
    return v;
}

} // namespace

float Math::Distance2D(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector3(b.x - a.x, 0.0f, b.z - a.z).Magnitude();
}

// Because the test is strict, a tolerance of 0 gives false even for equal values, and so does
// not-a-number.
bool Math::Approximately(float a, float b, float tolerance) {
    return std::fabs(a - b) < tolerance;
}

// The lower end is tested first, so it wins in a reversed range: 5 against (10, 0) gives 10.
// Not-a-number fails both tests and comes back unchanged.
float Math::Clamp(float value, const engine::Vector2& range) {
    if (value < range.x) return range.x;
    if (value > range.y) return range.y;
    return value;
}

float Math::Clamp(float value, const ValueTypes::RangedFloat& range) {
    return Clamp(value, engine::Vector2(range.min, range.max));
}

float Math::GetPersent(float value, float maxValue) {
    return 100.0f / maxValue * value;
}

int Math::GetPersent(int value, int maxValue) {
    if (maxValue == 0) {
        engine::Log::Error("Math.GetPersent: maxValue is 0, so {0} has no percentage; 0 is returned.", value);
        return 0;
    }
    // Widened before the multiplication, since value * 100 can overflow an int.
    std::int64_t n = static_cast<std::int64_t>(value) * 100;
    std::int64_t d = maxValue;
    // Moving the sign to the numerator lets the rounding below assume a positive divisor. In 64
    // bits even the smallest int can be negated.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Division truncates towards zero, so the rest decides whether to step one further away from
    // zero. 1 of 8 is 12 rest 4, an exact half on an even number, and stays 12; 3 of 8 is 37 rest
    // 4, odd, and becomes 38.
    std::int64_t q = n / d;
    const std::int64_t twiceRest = 2 * (n % d < 0 ? -(n % d) : n % d);
    if (twiceRest > d || (twiceRest == d && q % 2 != 0)) q += n < 0 ? -1 : 1;
    if (q > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (q < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(q);
}

float Math::Loop(float value, float min, float max) {
    if (value < min) return max;
    if (value > max) return min;
    return value;
}

int Math::Loop(int value, int min, int max) {
    if (value < min) return max;
    if (value > max) return min;
    return value;
}

bool Math::InRange(float value, const engine::Vector2& range) {
    return range.x <= value && value <= range.y;
}

bool Math::InRange(float value, float min, float max) {
    return min <= value && value <= max;
}

bool Math::InRange(int value, int min, int max) {
    return min <= value && value <= max;
}

engine::Vector3 Math::Difference(const engine::Vector3& v, const engine::Vector3& other) {
    return other - v;
}

float Math::ClampAngle(float angle, float min, float max) {
    // Whole turns come off in one step: subtracting 360 at a time never ends for an infinite or huge angle.
    // For finite angles the remainder is exactly what repeated subtraction would reach.
    if (std::isfinite(angle)) {
        // 725 becomes 5, while 720 leaves no rest and becomes 360, not 0. Angles within one turn
        // keep their sign, so 350 against [-30, 30] gives 30.
        if (angle > kFullTurn) {
            const float rest = std::fmod(angle, kFullTurn);
            angle = rest == 0.0f ? kFullTurn : rest;
        } else if (angle < -kFullTurn) {
            // The remainder takes the sign of the angle: -450 becomes -90.
            const float rest = std::fmod(angle, kFullTurn);
            angle = rest == 0.0f ? -kFullTurn : rest;
        }
    }
    return engine::Mathf::Clamp(angle, min, max);
}

engine::Vector3 Math::NormalizeAngle(const engine::Vector3& euler) {
    engine::Vector3 out = euler;
    for (int i = 0; i < 3; ++i) {
        // One turn at most is applied: 270 becomes -90, but 800 only comes down to 440. Exactly
        // 180 and -180 are kept.
        if (out[i] > kHalfTurn)
            out[i] -= kFullTurn;
        else if (out[i] < -kHalfTurn)
            out[i] += kFullTurn;
    }
    return out;
}

// With w scaled to 1, x is the tangent of half the pitch, which is why atan and tan convert both
// ways. A 60 degree pitch has x / w of about 0.577; limited to 45, it becomes tan(22.5 degrees),
// about 0.414. q.w must not be 0.
engine::Quaternion Math::ClampRotation(const engine::Quaternion& q, float min, float max) {
    engine::Quaternion r(q.x / q.w, q.y / q.w, q.z / q.w, 1.0f);
    float angleX = 2.0f * engine::Mathf::Rad2Deg * std::atan(r.x);
    angleX = engine::Mathf::Clamp(angleX, min, max);
    r.x = std::tan(0.5f * engine::Mathf::Deg2Rad * angleX);
    return r;
}

void Math::SetActiveChildren(engine::GameObject& object, bool value) {
    // Collected first: a child's activation notifications may re-parent children.
    const engine::Transform& parent = object.GetTransform();
    // Handles rather than plain pointers, so that the second loop can pass over a child that no
    // longer exists when its turn comes.
    std::vector<engine::Handle<engine::GameObject>> children;
    for (std::size_t i = 0; i < parent.GetChildCount(); ++i)
        children.emplace_back(&parent.GetChild(i)->GetGameObject());
    for (const auto& child : children)
        if (engine::GameObject* go = child.Get()) go->SetActive(value);
}

engine::Vector3 Math::CenterOfVectors(std::span<const engine::Vector3> points) {
    return Average(points);
}

engine::Vector3 Math::CenterOfVectors(std::span<engine::Transform* const> transforms) {
    return Average(transforms);
}

engine::Vector3 Math::HorizontalCenterOfVectors(std::span<const engine::Vector3> points) {
    return Flatten(Average(points));
}

engine::Vector3 Math::HorizontalCenterOfVectors(std::span<engine::Transform* const> transforms) {
    return Flatten(Average(transforms));
}

// Squared distances order the points as true distances do, without a square root. A zero result
// can also be a real point at the origin, so callers that must tell the two apart have to check
// the input themselves.
engine::Vector3 Math::GetNearestVector(const engine::Vector3& center, std::span<const engine::Vector3> points) {
    engine::Vector3 nearest = engine::Vector3::Zero();
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Vector3& p : points) {
        const float d = (p - center).SqrMagnitude();
        if (std::isfinite(d) && d < best) {
            best = d;
            nearest = p;
        }
    }
    return nearest;
}

engine::Transform* Math::GetNearestTransform(const engine::Vector3& center,
                                             std::span<engine::Transform* const> transforms) {
    // Stays null when no entry qualifies, so here the caller can tell a miss from a result.
    engine::Transform* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (engine::Transform* t : transforms) {
        if (!t) continue;
        const float d = (t->GetPosition() - center).SqrMagnitude();
        if (std::isfinite(d) && d < best) {
            best = d;
            nearest = t;
        }
    }
    return nearest;
}

ClipPlanePoints Math::NearClipPlanePoints(const engine::Camera& camera, const engine::Vector3& position, float margin) {
    const float near = camera.nearClipPlane;
    // The margin widens the rectangle but leaves its depth at the near distance. With near 0.3, a
    // field of view of 60 and margin 0.5, the half-height grows from about 0.173 to 0.260.
    const float scale = margin + 1.0f;
    const float halfHeight = near * std::tan(camera.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const float halfWidth = halfHeight * camera.GetAspect() * scale;
    const float scaledHalfHeight = halfHeight * scale;
    const engine::Quaternion rotation = camera.GetTransform().GetRotation();
    ClipPlanePoints points;
    points.UpperLeft = position + rotation * engine::Vector3(-halfWidth, scaledHalfHeight, near);
    points.UpperRight = position + rotation * engine::Vector3(halfWidth, scaledHalfHeight, near);
    points.LowerLeft = position + rotation * engine::Vector3(-halfWidth, -scaledHalfHeight, near);
    points.LowerRight = position + rotation * engine::Vector3(halfWidth, -scaledHalfHeight, near);
    return points;
}

std::optional<engine::RaycastHit> Math::CullingRayCast(const engine::Vector3& from, const ClipPlanePoints& corners,
                                                       float distance, std::int32_t mask) {
    // The order matters: the loop stops at the first corner whose ray hits, and that hit need not
    // be the nearest of the four.
    const engine::Vector3 targets[] = {corners.LowerLeft, corners.LowerRight, corners.UpperLeft, corners.UpperRight};
    for (const engine::Vector3& corner : targets)
        if (auto hit = engine::Physics::Raycast(from, corner - from, distance, static_cast<std::uint32_t>(mask)))
            return hit;
    return std::nullopt;
}

engine::Vector3 Math::RandomPositionInCircle(const engine::Vector3& center, float radius) {
    // The disc's second coordinate becomes world z, so the height of the centre is kept.
    const engine::Vector2 p = engine::Random::InsideUnitCircle() * radius;
    return center + engine::Vector3(p.x, 0.0f, p.y);
}

engine::Vector3 Math::RandomPositionInRectangle(const engine::Vector3& center, float length, float width) {
    // Width runs along x and length along z. Swapping the two draws would change the positions a
    // given random sequence produces.
    const float x = engine::Random::Range(center.x - width * 0.5f, center.x + width * 0.5f);
    const float z = engine::Random::Range(center.z - length * 0.5f, center.z + length * 0.5f);
    return {x, center.y, z};
}

std::optional<engine::Vector3> Math::GetRandomDestination(const engine::Vector3& center, float maxDistance) {
    // The point may lie maxDistance away and the snap may add as much again, so with 10 the result
    // can be up to 20 from the centre.
    const engine::Vector3 point = center + engine::Random::InsideUnitSphere() * maxDistance;
    if (const auto hit = engine::NavMesh::SamplePosition(point, maxDistance)) return hit->position;
    return std::nullopt;
}

float Math::RandomValue(float value, float min, float max, float tolerance) {
    if (tolerance <= 0.0f) return value;
    // |r - value| is largest at an end of the range: when even that end is too close, no draw can succeed.
    const float farthest = std::fabs(min - value) >= std::fabs(max - value) ? min : max;
    // For value 5, range [4, 7] and tolerance 3, the farthest end is 7, only 2 away, so 7 is
    // returned without a draw. The negated test also catches not-a-number, which would fail each
    // draw.
    if (!(std::fabs(farthest - value) >= tolerance)) return farthest;
    for (int i = 0; i < kMaxFloatDraws; ++i) {
        const float r = engine::Random::Range(min, max);
        if (std::fabs(r - value) >= tolerance) return r;
    }
    return farthest;
}

// The loop can end because at least two integers remain after the early returns. For value 2 in
// [0, 5), draws 4, 1, 2, 0 return 0: the third equals value, so a fourth is made.
int Math::RandomValue(int value, int min, int max) {
    if (min == max) return min;
    // Range(min, max) gives min alone when max <= min + 1: waiting for another integer would never end.
    if (static_cast<std::int64_t>(max) - min <= 1) return min;
    int result = value;
    for (int draws = 0; draws < kMinIntDraws || result == value; ++draws)
        result = engine::Random::Range(min, max);
    return result;
}

// part is the number of steps per unit and must not be 0: 0.37 with part 4 is 1.48, rounds to 1
// and gives 0.25.
float Math::AllocatePart(float value, float part) {
    return engine::Mathf::Round(value * part) / part;
}

bool Math::IsDivisble(int x, int n) {
    if (n == 0) return x == 0;
    if (n == -1) return true; // also for the smallest int, whose % -1 overflows
    return x % n == 0;
}

int Math::GetSettedBitCount(std::int64_t value) {
    // popcount accepts only unsigned types; the cast keeps the bit pattern, so -1 counts 64.
    return std::popcount(static_cast<std::uint64_t>(value));
}

} // namespace VeloranFPSRuntime::CoreModules::Mathematics
