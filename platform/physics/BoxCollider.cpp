/*
 * Turns a box's local size into a Bullet shape and answers closest-point queries on it.
 * HalfExtents replaces bad sides and applies the object's scale for BuildShape, while ClosestPoint
 * works from the current fields and transform without logging.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/ShapeMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

namespace engine {

namespace {
constexpr float kMinSide = 0.001f;
}

// Holds the fields that define the shape, so comparing keys shows when a built shape is out of
// date.
detail::ShapeKey BoxCollider::GetShapeKey() const {
    return {{center.x, center.y, center.z, size.x, size.y, size.z, 0.0f}, 0};
}

Vector3 BoxCollider::HalfExtents(const Vector3& scale) const {
    Vector3 s = size;
    for (int i = 0; i < 3; ++i) {
        // Written as a negation so that NaN is caught along with 0 and negatives.
        if (!(s[i] > 0.0f)) {
            Log::Error("BoxCollider on '{0}': size {1} has a side of 0 or less; that side uses {2} m.",
                       GetGameObject().GetName(), size, kMinSide);
            s[i] = kMinSide;
        }
    }
    // Mirrored objects have a negative scale, hence Abs: size (2, 1, 1) at scale (-3, 1, 1) gives
    // (3, 0.5, 0.5).
    return Vector3::Scale(s, detail::Abs(scale)) * 0.5f;
}

void BoxCollider::BuildShape(detail::ColliderState& state, const Vector3& scale) const {
    const Vector3 half = HalfExtents(scale);
    auto box = std::make_unique<btBoxShape>(detail::ToBt(half));
    // Bullet rounds box corners by its margin; keep the margin well inside small boxes.
    const float minHalf = std::min({half.x, half.y, half.z});
    // A smallest half of 0.1 gives a margin of 0.02; from 0.2 up the cap of 0.04 holds.
    box->setMargin(std::min(0.04f, minHalf * 0.2f));
    state.shape = std::move(box);
}

Vector3 BoxCollider::ClosestPoint(const Vector3& position) const {
    const Transform& t = GetTransform();
    const Vector3 half = Vector3::Scale(detail::Abs(size), detail::Abs(t.GetLossyScale())) * 0.5f;
    return detail::ClosestOnBox(position, LocalToWorld(center), t.GetRotation(), half);
}

void BoxCollider::RegisterType() {
    auto t = TESS_REGISTER_TYPE(BoxCollider, Collider, engine);
    TESS_FIELD(t, center);
    TESS_FIELD(t, size);
}

} // namespace engine
