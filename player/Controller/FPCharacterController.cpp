/*
 * Moves the player by driving a character-controller capsule from the shared pipeline in
 * FPControllerCore. The base frame step calls ReadInput, GravityAndJump and MoveBody in that
 * order, while FixedUpdate only refreshes the ground, wall and roof flags which those steps read.
 * Two ground tests coexist: the capsule's own flag decides gravity and steering, and the ray
 * result in isGrounded decides the state, the jump permission and the grounded events.
 */
#include "player/Controller/FPCharacterController.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

// A missing capsule is logged but not fatal: the accessors below check the handle and return zeros
// or do nothing.
void FPCharacterController::Awake() {
    characterController = GetComponent<engine::CharacterController>();
    if (!characterController)
        engine::Log::Error("FPCharacterController on '{0}' needs a CharacterController on its object; the body will "
                           "not move.",
                           GetGameObject().GetName());
    // Room for eight contacts, so that a usual move does not allocate while it collects them.
    pushes_.reserve(8);
    FPControllerCore::Awake();
}

float FPCharacterController::GetCapsuleHeight() const {
    return characterController ? characterController->height : 0.0f;
}
engine::Vector3 FPCharacterController::GetCapsuleCenter() const {
    return characterController ? characterController->center : engine::Vector3::Zero();
}
void FPCharacterController::SetCapsuleShape(float height, const engine::Vector3& center) {
    if (engine::CharacterController* capsule = characterController.Get()) {
        capsule->height = height;
        capsule->center = center;
    }
}
float FPCharacterController::GetCapsuleRadius() const {
    return characterController ? characterController->radius : 0.0f;
}
float FPCharacterController::GetSkinWidth() const {
    return characterController ? characterController->skinWidth : 0.0f;
}

engine::Vector3 FPCharacterController::GetVelocity() const {
    return characterController ? characterController->GetVelocity() : engine::Vector3::Zero();
}

void FPCharacterController::SetEnabled(bool enabled) {
    FPControllerCore::SetEnabled(enabled);
    if (engine::CharacterController* capsule = characterController.Get()) capsule->SetEnabled(enabled);
}

void FPCharacterController::SetLocomotionType(LocomotionType value) {
    locomotionType = value;
    // Drops the old speed, so that a return to Movement does not resume with the vector from
    // before the switch.
    moveVector = engine::Vector3::Zero();
    if (engine::CharacterController* capsule = characterController.Get())
        capsule->SetEnabled(value == LocomotionType::Movement);
}

void FPCharacterController::ReadInput() {
    // The sideways axis goes by the touch layer's "Hozrizontal" spelling.
    inputVector.x = MergedAxis("Hozrizontal", horizontalAction);
    inputVector.y = MergedAxis("Vertical", verticalAction);
}

bool FPCharacterController::IsBodyGrounded() const {
    return characterController && characterController->IsGrounded();
}

void FPCharacterController::GravityAndJump() {
    // On the ground the vertical speed is assigned, not accumulated, because MoveVectorStep
    // carries the old value over and it would otherwise grow each frame. In free fall gravity adds
    // up: at -9.81, a multiplier of 1 and a 0.02 s frame, y changes by about -0.196 m/s.
    if (IsBodyGrounded())
        moveVector.y = -stickToGroundForce;
    else if (hasRoofObstacle)
        moveVector.y -= stickToGroundForce; // under a ceiling the body sinks instead of falling
    else
        moveVector += engine::Physics::GetGravity() * gravityMultiplier * engine::Time::DeltaTime();
    // Comes after gravity because ApplyJump overwrites y; the other way round, the ground speed
    // would erase the jump. StateStep has already run this frame, so it saw the request before it
    // is cleared here.
    if (isJumped) {
        ApplyJump();
        isJumped = false; // a request lives for one frame here
    }
}

void FPCharacterController::MoveBody() {
    engine::CharacterController* capsule = characterController.Get();
    if (!capsule || !capsule->IsInWorld()) return;
    pushes_.clear();
    // Opens the window in which OnControllerColliderHit records contacts; hits reported outside
    // the move are ignored.
    moving_ = true;
    collisionFlags = capsule->Move(moveVector * engine::Time::DeltaTime());
    moving_ = false;
    // Read after Move, since the pushes and the move event need the velocity that resulted, not
    // the one asked for.
    const engine::Vector3 velocity = capsule->GetVelocity();
    // A plain ground contact pushes nothing; any other touch pushes loose bodies with a tenth of the velocity.
    if (collisionFlags != engine::CollisionFlags::Below)
        for (const Push& push : pushes_)
            if (engine::Rigidbody* body = push.body.Get(); body && !body->isKinematic)
                body->AddForceAtPosition(velocity * 0.1f, push.point, engine::ForceMode::Impulse);
    pushes_.clear();
    // The limit is on the squared speed, so 1e-10 means 0.00001 m/s.
    if (velocity.SqrMagnitude() >= 1e-10f) OnMoveCallback.Raise(velocity);
}

void FPCharacterController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (moving_ && hit.rigidbody) pushes_.push_back({hit.rigidbody, hit.point});
}

void FPCharacterController::FixedUpdate() {
    engine::CharacterController* capsule = characterController.Get();
    if (!capsule) return;
    const engine::Vector3 position = GetTransform().GetPosition();
    // The ray starts at the capsule's centre. With a standing height of 1.8 and a skin of 0.08 the
    // centre lies 0.98 above the position, so the ray reaches 0.07 below it.
    isGrounded = engine::Physics::Raycast(position + capsule->center, engine::Vector3::Down(), 1.05f,
                                          static_cast<std::uint32_t>(groundCullingLayer))
                     .has_value();
    ProbeWall();
    // Tests around the standing height even while crouched, so it reports whether something is
    // where the top of the standing body would be.
    hasRoofObstacle = engine::Physics::CheckSphere(position + engine::Vector3::Up() * defaultControllerHeight,
                                                   roofCheckRadius, static_cast<std::uint32_t>(roofCullingLayer),
                                                   engine::QueryTriggerInteraction::Ignore);
}

void FPCharacterController::RegisterType() {
    auto t = TESS_REGISTER_TYPE(FPCharacterController, FPControllerCore,
                                VeloranFPSRuntime::SystemModules::ControllerModules);
    TESS_FIELD(t, stickToGroundForce);
}

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
