#pragma once
// What a component learns about a contact in OnCollisionEnter / Stay / Exit.

#include "platform/math/Vector3.h"

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point of a contact, seen from the receiving side.
struct ContactPoint {
    /// World position, metres (midway between the two surfaces).
    Vector3 point;
    /// Unit world direction pointing out of otherCollider toward thisCollider: the way thisCollider is pushed.
    Vector3 normal;
    /// Distance between the surfaces at this point, metres; negative while they overlap.
    float separation = 0.0f;
    /// The receiving side's collider.
    Collider* thisCollider = nullptr;
    /// The collider touched.
    Collider* otherCollider = nullptr;
};

/// A contact between two colliders, seen from the receiving side. The pointers are valid during the call only.
struct Collision {
    /// The collider touched (the other side).
    Collider* collider = nullptr;
    /// The other side's rigid body, or nullptr when it is static.
    Rigidbody* rigidbody = nullptr;
    /// The other collider's object.
    GameObject* gameObject = nullptr;
    /// The other side's rigid body transform, or its collider's when it has no rigid body.
    Transform* transform = nullptr;
    /// Contact points of this step; empty in OnCollisionExit.
    std::vector<ContactPoint> contacts;
    /// Total impulse the solver applied to the receiving side in the last step, newton-seconds.
    Vector3 impulse;
    /// Velocity of the receiving side's body minus the other side's, at the start of the step, metres per second.
    Vector3 relativeVelocity;
};

} // namespace engine
