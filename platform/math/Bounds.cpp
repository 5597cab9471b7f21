#include "platform/math/Bounds.h"

#include <utility>

namespace engine {

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
    // Slab test: intersect the parameter intervals in which the ray lies between each pair of faces.
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    float enter = -Mathf::Infinity;
    float leave = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float dir = ray.direction[axis];
        if (Mathf::Abs(dir) < 1e-12f) {
            // Parallel to this pair of faces: either always between them or never.
            if (origin < lo[axis] || origin > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - origin) / dir;
        float t1 = (hi[axis] - origin) / dir;
        if (t0 > t1) std::swap(t0, t1);
        enter = Mathf::Max(enter, t0);
        leave = Mathf::Min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    if (leave < 0.0f) return std::nullopt;
    return Mathf::Max(enter, 0.0f);
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y), Mathf::Clamp(point.z, lo.z, hi.z)};
}

std::string Bounds::ToString() const {
    return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

} // namespace engine
