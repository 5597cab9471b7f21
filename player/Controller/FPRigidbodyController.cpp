/*
 * Turns each frame's input into a desired velocity and hands it to a rigid body in the physics
 * step. The base class's frame step calls ReadInput, then FrameGroundCheck, and later
 * GravityAndJump, which finishes moveVector; FixedUpdate writes that vector to the body. The two
 * sides share flags: the frame reads the roof flag left by the last physics step, and the physics
 * step clears the jump request the frame has been applying. isGroundedJumped links a jump to the
 * following ground checks, so the take-off is not taken for a landing.
 */
#include "player/Controller/FPRigidbodyController.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/camera/Camera.h"

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

namespace {
// The one friction value fills both friction slots. Zero bounce combined by Minimum keeps contacts
// from bouncing, whatever the other surface has.
std::shared_ptr<engine::PhysicMaterial> MakeMaterial(const char* name, float friction,
                                                     engine::PhysicMaterialCombine combine) {
    auto material = std::make_shared<engine::PhysicMaterial>(friction, friction, 0.0f);
    material->SetName(name);
    material->frictionCombine = combine;
    material->bounceCombine = engine::PhysicMaterialCombine::Minimum;
    return material;
}
} // namespace

void FPRigidbodyController::Awake() {
    instance = this;
    rigidbody = GetComponent<engine::Rigidbody>();
    capsuleCollider = GetComponent<engine::CapsuleCollider>();
    if (!rigidbody || !capsuleCollider)
        engine::Log::Error("FPRigidbodyController on '{0}' needs a Rigidbody and a CapsuleCollider on its object; the "
                           "body will not move.",
                           GetGameObject().GetName());
    // Where these combine modes apply, ground with friction 0.6 gives 0.15 for this material (0.25
    // * 0.6), 1.0 for the maximum one and 0 for the slippy one.
    frictionPhysics = MakeMaterial("FrictionPhysics", 0.25f, engine::PhysicMaterialCombine::Multiply);
    maxFrictionPhysics = MakeMaterial("MaxFrictionPhysics", 1.0f, engine::PhysicMaterialCombine::Maximum);
    slippyPhysics = MakeMaterial("SlippyPhysics", 0.0f, engine::PhysicMaterialCombine::Minimum);
    FPControllerCore::Awake();
    InitializeAssists(GetGameObject());
}

void FPRigidbodyController::Start() {
    FPControllerCore::Start();
    AllocateEnemyRay();
}

void FPRigidbodyController::OnEnable() {
    FPControllerCore::OnEnable();
    // The handler captures this, so the subscription must not outlive the enabled state; OnDisable
    // clears it.
    attackAction_.Add(FindReceiverAction(inputReceiver, &InputReceiver::GetAttackAction, "Attack"),
                      [this](const engine::InputAction::CallbackContext& c) { OnAttackAction(c); });
}

void FPRigidbodyController::OnDisable() {
    // Unsubscribing comes first, so no attack event can set manualFire again after the reset.
    attackAction_.Clear();
    // The release of a press held now would go unseen.
    manualFire = false;
    FPControllerCore::OnDisable();
}

void FPRigidbodyController::Update() {
    FPControllerCore::Update();
    const engine::Camera* camera = cameraControl.GetCamera();
    UpdateAssists(GetTransform(), camera ? &camera->GetTransform() : nullptr, GetVerticalInput());
}

void FPRigidbodyController::OnDestroy() {
    ReleaseEnemyRay();
    FPControllerCore::OnDestroy();
}

float FPRigidbodyController::GetCapsuleHeight() const {
    return capsuleCollider ? capsuleCollider->height : 0.0f;
}
engine::Vector3 FPRigidbodyController::GetCapsuleCenter() const {
    return capsuleCollider ? capsuleCollider->center : engine::Vector3::Zero();
}
void FPRigidbodyController::SetCapsuleShape(float height, const engine::Vector3& center) {
    if (engine::CapsuleCollider* capsule = capsuleCollider.Get()) {
        capsule->height = height;
        capsule->center = center;
    }
}
float FPRigidbodyController::GetCapsuleRadius() const {
    return capsuleCollider ? capsuleCollider->radius : 0.0f;
}
engine::CapsuleCollider* FPRigidbodyController::PlayerCollider() const {
    return capsuleCollider.Get();
}
const engine::PhysicMaterial* FPRigidbodyController::GetCurrentMaterial() const {
    return capsuleCollider ? capsuleCollider->sharedMaterial.Get() : nullptr;
}

engine::Vector3 FPRigidbodyController::GetVelocity() const {
    return rigidbody ? rigidbody->GetVelocity() : engine::Vector3::Zero();
}

// Zeroing moveVector keeps a physics step that runs before the next frame from handing over the
// old velocity. While the type is Custom, FixedUpdate writes no velocity at all.
void FPRigidbodyController::SetLocomotionType(LocomotionType value) {
    locomotionType = value;
    moveVector = engine::Vector3::Zero();
    if (engine::Rigidbody* body = rigidbody.Get()) body->isKinematic = value == LocomotionType::Custom;
}

// Forward input of 0.9 sets the sprint flag and 0.6 clears it. Values of 0.4 or less, including
// zero and backward, leave the flag as it was and only set speed.
void FPRigidbodyController::ReadInput() {
    inputVector.x = MergedAxis("Horizontal", horizontalAction);
    inputVector.y = MergedAxis("Vertical", verticalAction);
    // A stick pushed fully forward sprints; easing it back walks again; a slight push heads for 4 m/s this frame
    // (the speed step sets the real target later in the frame).
    if (inputVector.y > 0.8f)
        isSprint = true;
    else if (inputVector.y > 0.4f)
        isSprint = false;
    else
        speed = 4.0f;
}

void FPRigidbodyController::FrameGroundCheck() {
    // The ray starts at the capsule's centre, so with a 2 m capsule it ends 5 cm below the feet.
    const bool hit = engine::Physics::Raycast(CapsuleWorldCenter(), engine::Vector3::Down(), 1.05f,
                                              static_cast<std::uint32_t>(groundCullingLayer))
                         .has_value();
    if (hit) {
        // Right after a jump the ray still touches the ground: it counts as the air until the ray loses it.
        isGrounded = !isGroundedJumped;
    } else {
        // Losing the ground ends the jump's take-off phase, so the next hit counts as a landing.
        isGrounded = false;
        isGroundedJumped = false;
    }
    // Zero friction in the air keeps the body from hanging on a wall it is pushed against. The
    // input was read earlier in the same frame, so the grip changes as soon as the player starts
    // or stops.
    if (engine::CapsuleCollider* capsule = capsuleCollider.Get()) {
        if (!isGrounded)
            capsule->sharedMaterial = slippyPhysics;
        else if (inputVector.SqrMagnitude() < 1e-10f)
            capsule->sharedMaterial = maxFrictionPhysics; // standing still on a slope does not slide
        else
            capsule->sharedMaterial = frictionPhysics;
    }
}

void FPRigidbodyController::GravityAndJump() {
    const engine::Vector3 up = GetTransform().GetUp();
    if (isGrounded) {
        // A fixed velocity offset, not an acceleration, hence no delta time: 1.1 lowers the upward
        // part by 1.1 m/s.
        if (!isGroundedJumped) moveVector -= up * groundStickForce;
    } else {
        // With gravity at 9.81 and a multiplier of 2, a 0.02 s frame adds about 0.39 m/s
        // downwards.
        moveVector += engine::Physics::GetGravity() * gravityMultiplier * engine::Time::DeltaTime();
        if (hasRoofObstacle) moveVector = -(up * groundStickForce); // a ceiling stops the rise and the sideways move
    }
    // The jump comes last so that neither gravity nor the ceiling push above alters the velocity
    // it sets.
    if (isJumped) {
        // Applied again in every frame until a physics step takes the request.
        ApplyJump();
        isGroundedJumped = true;
    }
}

void FPRigidbodyController::FixedUpdate() {
    engine::Rigidbody* body = rigidbody.Get();
    engine::CapsuleCollider* capsule = capsuleCollider.Get();
    if (!body || !capsule) return;
    if (locomotionType == LocomotionType::Movement) {
        body->SetVelocity(moveVector);
        // Listeners get the velocity read back from the body, and only when its speed is at least
        // 0.00001 m/s.
        const engine::Vector3 velocity = body->GetVelocity();
        if (velocity.SqrMagnitude() >= 1e-10f) OnMoveCallback.Raise(velocity);
    }
    ProbeWall();
    // Adding the local centre height to the world centre reaches the capsule's top when its base
    // sits at the object's origin: centre 1.0 plus 1.0 gives 2.0 for a 2 m capsule.
    hasRoofObstacle = engine::Physics::CheckSphere(CapsuleWorldCenter() + GetTransform().GetUp() * capsule->center.y,
                                                   roofCheckRadius, static_cast<std::uint32_t>(roofCullingLayer),
                                                   engine::QueryTriggerInteraction::Ignore);
    // Cleared only after the velocity went to the body; clearing it earlier in the frame could
    // lose a jump when no physics step follows.
    isJumped = false;
}

void FPRigidbodyController::RegisterType() {
    auto t = TESS_REGISTER_TYPE(FPRigidbodyController, FPControllerCore,
                                VeloranFPSRuntime::SystemModules::ControllerModules);
    TESS_FIELD(t, groundStickForce);
    RegisterFields(t);
}

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
