#pragma once
// What OnControllerColliderHit receives when a character controller's move touches a collider.

#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One collider touched during CharacterController::Move. The handles read empty once their object is destroyed;
/// within the call `hit.collider->...` reads it directly.
struct ControllerColliderHit {
    /// The controller that moved.
    Handle<CharacterController> controller;
    /// The collider touched.
    Handle<Collider> collider;
    /// The touched collider's rigid body; empty when it is static.
    Handle<Rigidbody> rigidbody;
    /// The touched collider's object.
    Handle<GameObject> gameObject;
    /// The touched collider's transform.
    Handle<Transform> transform;
    /// World point of the touch, metres.
    Vector3 point;
    /// Unit surface normal at the touch, pointing toward the controller.
    Vector3 normal;
    /// Unit direction the controller was moving in when it touched.
    Vector3 moveDirection;
    /// Metres the controller had travelled in this move when it touched.
    float moveLength = 0.0f;
};

} // namespace engine
