#pragma once
// A capsule collider: a cylinder with half-sphere ends, along one of the object's axes.

#include "platform/physics/Collider.h"

namespace engine {

/// The object axis a capsule runs along.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
public:
    /// Registers the type for files, with its designer-set fields (RegisterPhysicsTypes calls it, bases first).
    static void RegisterType();

    /// Centre in the object's local space, metres (scaled with the object).
    Vector3 center = Vector3::Zero();
    /// Metres, scaled by the larger object scale across the axis. 0 or less is an error and uses 0.001.
    float radius = 0.5f;
    /// Full length including both end caps, metres, scaled along the axis. Below 2 * radius it is a sphere.
    float height = 2.0f;
    /// The object axis the capsule runs along.
    CapsuleDirection direction = CapsuleDirection::Y;

    Vector3 ClosestPoint(const Vector3& position) const override;

    detail::ShapeKey GetShapeKey() const override;
    void BuildShape(detail::ColliderState& state, const Vector3& scale) const override;
    Vector3 GetShapeCenter() const override { return center; }
    /// World radius and the world length of the straight part for the given object scale, after validation.
    void WorldSize(const Vector3& scale, float& worldRadius, float& straightLength) const;
};

} // namespace engine
