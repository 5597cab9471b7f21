#pragma once
// The six planes of a view volume, normals pointing inward, for culling boxes against a camera.

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Plane.h"

#include <array>

namespace engine {

struct Frustum {
    /// Index of each plane in `planes`.
    enum Side { Left = 0, Right = 1, Bottom = 2, Top = 3, Near = 4, Far = 5 };
    /// Left, right, bottom, top, near, far; each normal points into the volume.
    std::array<Plane, 6> planes;

    /// The planes of the volume a projection * view matrix maps onto the OpenGL clip cube.
    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    /// True when the point is inside or on the volume.
    bool Contains(const Vector3& point) const;
    /// True when some part of the box may be inside: false only when the box lies wholly outside one plane. (Boxes
    /// near a corner of the volume may pass without touching it; culling only needs no false negatives.)
    bool Intersects(const Bounds& box) const;
};

} // namespace engine
