#pragma once
// What OnControllerColliderHit receives when a character controller's move touches a collider.

#include "platform/math/Vector3.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One collider touched during CharacterController::Move. The pointers are valid during the call only.
struct ControllerColliderHit {
    /// The controller that moved.
    CharacterController* controller = nullptr;
    /// The collider touched.
    Collider* collider = nullptr;
    /// The touched collider's rigid body, or nullptr when it is static.
    Rigidbody* rigidbody = nullptr;
    /// The touched collider's object.
    GameObject* gameObject = nullptr;
    /// The touched collider's transform.
    Transform* transform = nullptr;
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
