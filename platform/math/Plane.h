#pragma once
// An infinite plane: the points p with Dot(normal, p) + distance == 0. The normal is unit length and points to the
// plane's positive side; distance is the signed offset of the plane from the origin along -normal, in metres.

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

#include <optional>
#include <string>

namespace engine {

struct Plane {
    /// Unit normal, pointing to the positive side. Assigning it directly must keep it unit length.
    Vector3 normal = Vector3::Up();
    /// Dot(normal, p) + distance == 0 on the plane; metres.
    float distance = 0.0f;

    /// The ground plane y = 0, facing up.
    constexpr Plane() = default;
    /// Normal (normalised here) and distance.
    Plane(const Vector3& planeNormal, float planeDistance)
        : normal(planeNormal.Normalized()), distance(planeDistance) {}
    /// The plane through point with the given normal (normalised here).
    Plane(const Vector3& planeNormal, const Vector3& point) { SetNormalAndPosition(planeNormal, point); }
    /// The plane through three points; see Set3Points for which way it faces.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

    /// Makes this the plane through point with the given normal (normalised here).
    void SetNormalAndPosition(const Vector3& planeNormal, const Vector3& point);
    /// Makes this the plane through a, b and c. The normal is Normalized(Cross(b - a, c - a)): it faces the
    /// viewer who sees a, b, c in clockwise order. Collinear points give a zero normal.
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c);

    /// Signed distance in metres from the plane to point: positive on the normal's side.
    constexpr float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    /// True when point is strictly on the positive side.
    constexpr bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    /// True when both points are on the same side (points on the plane count as the negative side).
    constexpr bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    /// The point on the plane nearest to point.
    constexpr Vector3 ClosestPointOnPlane(const Vector3& point) const {
        return point - normal * GetDistanceToPoint(point);
    }
    /// Distance along the ray (metres) to where it meets the plane; nullopt when the ray is parallel to the plane
    /// or the plane lies behind the ray's origin.
    std::optional<float> Raycast(const Ray& ray) const;

    /// Text such as "(normal:(0.00, 1.00, 0.00), distance:0.00)".
    std::string ToString() const;
};

} // namespace engine
