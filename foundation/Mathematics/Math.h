#pragma once
// The toolkit's shared maths: distances, ranges, wraps, angles, percentages, random picks, centres of point sets
// and the near-plane corners a camera-collision check casts towards. Ranges given as a 2-vector are (x = minimum,
// y = maximum) and include both ends. Random draws come from the engine's random source (engine::Random).

#include "foundation/Mathematics/ClipPlanePoints.h"
#include "foundation/ValueTypes/RangedFloat.h"

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <optional>
#include <span>

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine

namespace VeloranFPSRuntime::CoreModules::Mathematics {

class Math {
public:
    Math() = delete;

    /// Distance in the horizontal plane: the length of (b.x - a.x, 0, b.z - a.z), metres.
    static float Distance2D(const engine::Vector3& a, const engine::Vector3& b);
    /// |a - b| < tolerance (strict).
    static bool Approximately(float a, float b, float tolerance);

    /// range.x when value < range.x; else range.y when value > range.y; else value.
    static float Clamp(float value, const engine::Vector2& range);
    /// value limited to [range.min, range.max]; the limits of the range are not used.
    static float Clamp(float value, const ValueTypes::RangedFloat& range);

    /// 100 / maxValue * value, in float arithmetic (so maxValue 0 gives an infinity or not-a-number).
    static float GetPersent(float value, float maxValue);
    /// value / maxValue * 100 rounded to the nearest integer, halves to even, computed exactly. A maxValue of 0 has
    /// no percentage: it is logged as an error and 0 is returned. Results beyond int are limited to its range.
    static int GetPersent(int value, int maxValue);

    /// One wrap: max when value < min; else min when value > max; else value (no modulo: 25 in [0, 10] gives 0).
    static float Loop(float value, float min, float max);
    /// As above, for integers.
    static int Loop(int value, int min, int max);

    /// range.x <= value <= range.y.
    static bool InRange(float value, const engine::Vector2& range);
    /// min <= value <= max.
    static bool InRange(float value, float min, float max);
    /// min <= value <= max.
    static bool InRange(int value, int min, int max);

    /// other - v.
    static engine::Vector3 Difference(const engine::Vector3& v, const engine::Vector3& other);
    /// The angle (degrees) brought into [-360, 360] by whole turns, then limited to [min, max]. An angle above 360
    /// comes back in (0, 360], one below -360 in [-360, 0). An infinite angle is limited directly.
    static float ClampAngle(float angle, float min, float max);
    /// Each Euler component (degrees) above 180 loses 360 once; each below -180 gains 360 once.
    static engine::Vector3 NormalizeAngle(const engine::Vector3& euler);
    /// Divides q by its w, limits the pitch angle 2 * atan(x) (degrees) to [min, max] and returns
    /// (tan(half the limited angle), y / w, z / w, 1). The result is not normalised.
    static engine::Quaternion ClampRotation(const engine::Quaternion& q, float min, float max);

    /// Activates or deactivates every direct child of `object`.
    static void SetActiveChildren(engine::GameObject& object, bool value);

    /// The average of the points; zero for none.
    static engine::Vector3 CenterOfVectors(std::span<const engine::Vector3> points);
    /// The average world position of the transforms (null entries skipped); zero for none.
    static engine::Vector3 CenterOfVectors(std::span<engine::Transform* const> transforms);
    /// CenterOfVectors with y = 0.
    static engine::Vector3 HorizontalCenterOfVectors(std::span<const engine::Vector3> points);
    /// CenterOfVectors with y = 0.
    static engine::Vector3 HorizontalCenterOfVectors(std::span<engine::Transform* const> transforms);

    /// The point nearest `center` (the first of equally near ones, points at a non-finite distance skipped); zero
    /// when there is none.
    static engine::Vector3 GetNearestVector(const engine::Vector3& center, std::span<const engine::Vector3> points);
    /// The transform whose world position is nearest `center` (first of equally near ones; null entries and
    /// non-finite distances skipped); nullptr when there is none.
    static engine::Transform* GetNearestTransform(const engine::Vector3& center,
                                                  std::span<engine::Transform* const> transforms);

    /// The corners of `camera`'s near plane placed at `position` with the camera's rotation: the plane lies
    /// nearClipPlane metres ahead, with half-height near * tan(fov / 2) and half-width half-height * aspect,
    /// both scaled by (margin + 1).
    static ClipPlanePoints NearClipPlanePoints(const engine::Camera& camera, const engine::Vector3& position,
                                               float margin);
    /// Ray casts from `from` towards the lower-left, lower-right, upper-left and upper-right corner, in that
    /// order, each at most `distance` metres against `mask`; the first hit, or nothing.
    static std::optional<engine::RaycastHit> CullingRayCast(const engine::Vector3& from, const ClipPlanePoints& corners,
                                                            float distance, std::int32_t mask);

    /// `center` plus a random point of the unit disc times `radius`, in x and z.
    static engine::Vector3 RandomPositionInCircle(const engine::Vector3& center, float radius);
    /// x uniform in center.x +- width / 2 (drawn first), z in center.z +- length / 2; y kept.
    static engine::Vector3 RandomPositionInRectangle(const engine::Vector3& center, float length, float width);
    /// A random point of the ball of radius `maxDistance` about `center`, snapped to the navigation mesh within
    /// `maxDistance` (all areas); nothing when no mesh point is that close.
    static std::optional<engine::Vector3> GetRandomDestination(const engine::Vector3& center, float maxDistance);

    /// A uniform draw in [min, max] that differs from `value` by at least `tolerance`; `value` itself when
    /// tolerance <= 0. When no number of the range is that far from `value`, or 1000 draws all fell too close,
    /// the end of the range farthest from `value` is returned instead of drawing on.
    static float RandomValue(float value, float min, float max, float tolerance);
    /// min when min = max. Otherwise draws integers in [min, max), three at least, and returns the third draw or
    /// the first later one that differs from `value`. A range that can only give one integer gives it at once.
    static int RandomValue(int value, int min, int max);

    /// value rounded to the nearest multiple of 1 / part, halves to even.
    static float AllocatePart(float value, float part);
    /// x % n == 0; n = 0 divides only 0, and n = -1 divides everything.
    static bool IsDivisble(int x, int n);
    /// The number of set bits of the 64-bit value (two's complement for negative ones).
    static int GetSettedBitCount(std::int64_t value);
};

} // namespace VeloranFPSRuntime::CoreModules::Mathematics
