#pragma once
// A sphere collider.

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    /// Registers the type for files, with its designer-set fields (RegisterPhysicsTypes calls it, bases first).
    static void RegisterType();

    /// Centre in the object's local space, metres (scaled with the object).
    Vector3 center = Vector3::Zero();
    /// Metres, scaled by the object's largest scale. 0 or less is an error and uses 0.001.
    float radius = 0.5f;

    Vector3 ClosestPoint(const Vector3& position) const override;

    detail::ShapeKey GetShapeKey() const override;
    void BuildShape(detail::ColliderState& state, const Vector3& scale) const override;
    Vector3 GetShapeCenter() const override { return center; }
    /// The radius in world metres for the given object scale, after validation.
    float WorldRadius(const Vector3& scale) const;
};

} // namespace engine
