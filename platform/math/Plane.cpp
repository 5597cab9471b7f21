/*
 * Builds planes and intersects them with rays; the normal is normalised before distance is derived
 * from it, so both use the same scale.
 */
#include "platform/math/Plane.h"

#include <cstdio>

namespace engine {

void Plane::SetNormalAndPosition(const Vector3& planeNormal, const Vector3& point) {
    normal = planeNormal.Normalized();
    distance = -Vector3::Dot(normal, point);
}

void Plane::Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
    normal = Vector3::Cross(b - a, c - a).Normalized();
    distance = -Vector3::Dot(normal, a);
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = Vector3::Dot(ray.direction, normal);
    if (Mathf::Abs(approach) < 1e-8f) return std::nullopt;
    // From (0, 5, 0) straight down onto y = 0, approach is -1 and t is 5. An origin on the plane
    // gives 0, a hit.
    const float t = -GetDistanceToPoint(ray.origin) / approach;
    if (t < 0.0f) return std::nullopt;
    return t;
}

std::string Plane::ToString() const {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(distance));
    return "(normal:" + normal.ToString() + ", distance:" + text + ")";
}

} // namespace engine
