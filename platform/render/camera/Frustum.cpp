#include "platform/render/camera/Frustum.h"

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // A point is inside when -w <= x, y, z <= w in clip space; each inequality is a plane in the source space whose
    // coefficients are a sum or difference of the matrix's last row and one other row.
    const Vector4 r0 = m.GetRow(0);
    const Vector4 r1 = m.GetRow(1);
    const Vector4 r2 = m.GetRow(2);
    const Vector4 r3 = m.GetRow(3);
    const Vector4 coefficients[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        const Vector4& c = coefficients[i];
        const Vector3 n(c.x, c.y, c.z);
        const float length = n.Magnitude();
        Plane& p = f.planes[static_cast<std::size_t>(i)];
        if (length > 0.0f) {
            p.normal = n / length;
            p.distance = c.w / length;
        } else {
            p.normal = Vector3::Zero();
            p.distance = 0.0f;
        }
    }
    return f;
}

bool Frustum::Contains(const Vector3& point) const {
    for (const Plane& p : planes)
        if (p.GetDistanceToPoint(point) < 0.0f) return false;
    return true;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& p : planes) {
        // How far the box reaches along the normal from its centre.
        const float reach = Mathf::Abs(p.normal.x) * box.extents.x + Mathf::Abs(p.normal.y) * box.extents.y +
                            Mathf::Abs(p.normal.z) * box.extents.z;
        if (p.GetDistanceToPoint(box.center) < -reach) return false;
    }
    return true;
}

} // namespace engine
