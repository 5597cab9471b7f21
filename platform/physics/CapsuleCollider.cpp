/*
 * Builds a Bullet capsule along one of three object axes and finds closest points on it. WorldSize
 * turns the local radius and height into world sizes for a given scale, and BuildShape picks the
 * Bullet class for the axis. ClosestPoint works the sizes out again from the live transform,
 * without logging.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/ShapeMath.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>

namespace engine {

detail::ShapeKey CapsuleCollider::GetShapeKey() const {
    return {{center.x, center.y, center.z, radius, height, static_cast<float>(direction)}, 0};
}

void CapsuleCollider::WorldSize(const Vector3& scale, float& worldRadius, float& straightLength) const {
    float r = radius;
    if (!(r > 0.0f)) {
        Log::Error("CapsuleCollider on '{0}': radius {1} is 0 or less; using 0.001 m.", GetGameObject().GetName(), r);
        r = 0.001f;
    }
    const Vector3 s = detail::Abs(scale);
    const int axis = static_cast<int>(direction);
    // These are the two axes other than `axis`: for Y (1) they are Z (2) and X (0). The
    // cross-section must stay round, so the larger scale wins.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    worldRadius = r * across;
    // Radius 0.5 and height 2 along Y at scale (1, 3, 2) give a world radius of 1 and a straight
    // part of 2 * 3 - 2 = 4. The clamp at 0 leaves a sphere when the caps alone exceed the height.
    straightLength = std::max(Mathf::Abs(height) * s[axis] - 2.0f * worldRadius, 0.0f);
}

void CapsuleCollider::BuildShape(detail::ColliderState& state, const Vector3& scale) const {
    float r = 0.0f;
    float straight = 0.0f;
    WorldSize(scale, r, straight);
    // Bullet's capsule height is the distance between the cap centres, which is the straight part
    // and not the full length.
    switch (direction) {
    case CapsuleDirection::X:
        state.shape = std::make_unique<btCapsuleShapeX>(r, straight);
        break;
    case CapsuleDirection::Z:
        state.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
        break;
    default:
        state.shape = std::make_unique<btCapsuleShape>(r, straight);
        break;
    }
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& position) const {
    const Transform& t = GetTransform();
    const Vector3 s = detail::Abs(t.GetLossyScale());
    const int axis = static_cast<int>(direction);
    const float r = Mathf::Abs(radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float half = std::max(Mathf::Abs(height) * s[axis] * 0.5f - r, 0.0f);
    Vector3 dir;
    dir[axis] = 1.0f;
    const Vector3 c = LocalToWorld(center);
    // Reaches from the centre to one cap's centre, so c - d to c + d is the capsule's core
    // segment.
    const Vector3 d = t.GetRotation() * dir * half;
    return detail::ClosestOnCapsule(position, c - d, c + d, r);
}

void CapsuleCollider::RegisterType() {
    TESS_REGISTER_ENUM(CapsuleDirection, X, Y, Z);
    auto t = TESS_REGISTER_TYPE(CapsuleCollider, Collider, engine);
    TESS_FIELD(t, center);
    TESS_FIELD(t, radius);
    TESS_FIELD(t, height);
    TESS_FIELD(t, direction);
}

} // namespace engine
