#pragma once
// The result of a ray, sphere or capsule cast.

#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Where a cast hit. The pointers stay valid until the hit object's destroy at the end of a frame.
struct RaycastHit {
    /// World point of the hit, metres. For sphere and capsule casts it lies on the surface hit.
    Vector3 point;
    /// Unit surface normal at the hit, facing the cast.
    Vector3 normal;
    /// Metres from the cast origin to where the ray (or the swept shape's centre) stopped.
    float distance = 0.0f;
    /// The collider hit.
    Collider* collider = nullptr;
    /// The collider's rigid body, or nullptr when it is static.
    Rigidbody* rigidbody = nullptr;
    /// The rigid body's transform, or the collider's when it has none.
    Transform* transform = nullptr;
    /// Index of the triangle hit on a mesh or terrain collider; -1 for other shapes.
    int triangleIndex = -1;
};

} // namespace engine
