/*
 * Turns a local centre and radius into a Bullet sphere and answers closest-point queries, sizing
 * both by the object's largest absolute scale because a sphere cannot stretch.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/ShapeMath.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace engine {

detail::ShapeKey SphereCollider::GetShapeKey() const {
    return {{center.x, center.y, center.z, radius}, 0};
}

float SphereCollider::WorldRadius(const Vector3& scale) const {
    float r = radius;
    // Written as a negated comparison so that a NaN radius is caught too.
    if (!(r > 0.0f)) {
        Log::Error("SphereCollider on '{0}': radius {1} is 0 or less; using 0.001 m.", GetGameObject().GetName(), r);
        r = 0.001f;
    }
    const Vector3 s = detail::Abs(scale);
    // Radius 0.5 at scale (1, -3, 2) gives 1.5.
    return r * std::max({s.x, s.y, s.z});
}

void SphereCollider::BuildShape(detail::ColliderState& state, const Vector3& scale) const {
    state.shape = std::make_unique<btSphereShape>(WorldRadius(scale));
}

Vector3 SphereCollider::ClosestPoint(const Vector3& position) const {
    const Vector3 s = detail::Abs(GetTransform().GetLossyScale());
    // Skips WorldRadius, so repeated queries on a bad radius do not log its error each time.
    const float r = Mathf::Abs(radius) * std::max({s.x, s.y, s.z});
    const Vector3 c = LocalToWorld(center);
    // A capsule whose two ends coincide is a sphere.
    return detail::ClosestOnCapsule(position, c, c, r);
}

void SphereCollider::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SphereCollider, Collider, engine);
    TESS_FIELD(t, center);
    TESS_FIELD(t, radius);
}

} // namespace engine
