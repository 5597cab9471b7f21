#pragma once
// The result of a ray, sphere or capsule cast.

#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Where a cast hit. The handles read empty once the hit object is destroyed, so a hit kept across frames (a
/// batched ray's, read a frame later) is safe to test; within one call `hit.collider->...` reads it directly.
struct RaycastHit {
    /// World point of the hit, metres. For sphere and capsule casts it lies on the surface hit.
    Vector3 point;
    /// Unit surface normal at the hit, facing the cast.
    Vector3 normal;
    /// Metres from the cast origin to where the ray (or the swept shape's centre) stopped.
    float distance = 0.0f;
    /// The collider hit.
    Handle<Collider> collider;
    /// The collider's rigid body; empty when it is static.
    Handle<Rigidbody> rigidbody;
    /// The rigid body's transform, or the collider's when it has none.
    Handle<Transform> transform;
    /// Index of the triangle hit on a mesh or terrain collider; -1 for other shapes.
    int triangleIndex = -1;
};

} // namespace engine
