#pragma once
// An axis-aligned box given by its center and extents (half its size), in metres: culling volumes, trigger areas
// and the bounds of meshes and colliders.

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

#include <optional>
#include <string>

namespace engine {

struct Bounds {
    /// Middle of the box.
    Vector3 center = Vector3::Zero();
    /// Half the size on each axis; never negative for a well-formed box.
    Vector3 extents = Vector3::Zero();

    /// The empty box at the origin.
    constexpr Bounds() = default;
    /// The box around `centerPoint` with the full `size` on each axis.
    constexpr Bounds(const Vector3& centerPoint, const Vector3& size) : center(centerPoint), extents(size * 0.5f) {}

    /// Full size on each axis (twice the extents).
    constexpr Vector3 Size() const { return extents * 2.0f; }
    /// The smallest corner, center - extents.
    constexpr Vector3 Min() const { return center - extents; }
    /// The largest corner, center + extents.
    constexpr Vector3 Max() const { return center + extents; }
    /// Replaces the full size, keeping the center.
    constexpr void SetSize(const Vector3& size) { extents = size * 0.5f; }
    /// Makes the box span [min, max] on each axis.
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    /// Grows the box just enough to include point.
    void Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
    /// Grows the box just enough to include the whole of other.
    void Encapsulate(const Bounds& other) {
        SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
    }
    /// Adds `amount` to the size on every axis (half of it on each side).
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    /// Adds `amount` to the size per axis (half of it on each side).
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    /// True when point lies inside or on the surface.
    constexpr bool Contains(const Vector3& point) const {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    /// True when the boxes overlap or touch.
    constexpr bool Intersects(const Bounds& o) const {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        const Vector3 olo = o.Min();
        const Vector3 ohi = o.Max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
    }
    /// Distance along the ray (metres) to where it enters the box; 0 when the ray starts inside; nullopt when it
    /// misses or the box lies behind it.
    std::optional<float> IntersectRay(const Ray& ray) const;
    /// The point of the box (inside or on it) nearest to point; point itself when it is inside.
    Vector3 ClosestPoint(const Vector3& point) const;
    /// Squared distance from point to the box; 0 inside.
    float SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }

    /// Approximate equality of center and extents (as Vector3).
    constexpr bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
    /// Text such as "Center: (0.00, 0.00, 0.00), Extents: (1.00, 1.00, 1.00)".
    std::string ToString() const;
};

} // namespace engine
