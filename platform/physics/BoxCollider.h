#pragma once
// A box collider, aligned with its object's axes.

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    /// Registers the type for files, with its designer-set fields (RegisterPhysicsTypes calls it, bases first).
    static void RegisterType();

    /// Centre of the box in the object's local space, metres (scaled with the object).
    Vector3 center = Vector3::Zero();
    /// Full size along the object's local axes, metres (scaled with the object). Sides of 0 or less are an error
    /// and use 0.001.
    Vector3 size = Vector3::One();

    Vector3 ClosestPoint(const Vector3& position) const override;

    detail::ShapeKey GetShapeKey() const override;
    void BuildShape(detail::ColliderState& state, const Vector3& scale) const override;
    Vector3 GetShapeCenter() const override { return center; }
    /// Half the size in world metres for the given object scale, after validation.
    Vector3 HalfExtents(const Vector3& scale) const;
};

} // namespace engine
