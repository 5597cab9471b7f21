#pragma once
// The player controller on the engine's character-controller capsule: the same settings, speed ladder, smoothing,
// crouch and jump rules as the rigid-body controller, but it moves the body in the frame step (by the move vector
// times the frame time) and only probes in the physics step. A jump request lives for one frame; walking into a
// loose rigid body pushes it with a tenth of the capsule's velocity.

#include "player/Controller/FPControllerCore.h"

#include "platform/core/Handle.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

#include <vector>

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

class FPCharacterController : public FPControllerCore {
public:
    /// Downward speed while the capsule is grounded, m/s.
    float stickToGroundForce = 0.75f;

    void Awake() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    /// The capsule's velocity (the engine's measure of the last move).
    engine::Vector3 GetVelocity() const override;
    /// Switches the component and the capsule's collider together.
    void SetEnabled(bool enabled) override;
    /// Movement enables the capsule's collider, Custom disables it; the move vector is zeroed either way.
    void SetLocomotionType(LocomotionType value) override;

    float GetStickToGroundForce() const { return stickToGroundForce; }
    void SetStickToGroundForce(float value) { stickToGroundForce = value; }
    engine::CollisionFlags GetCollisionFlags() const { return collisionFlags; }
    engine::CharacterController* GetCharacterController() const { return characterController.Get(); }
    void SetCharacterController(engine::CharacterController* value) { characterController = value; }

    static void RegisterType();

protected:
    float GetCapsuleHeight() const override;
    engine::Vector3 GetCapsuleCenter() const override;
    void SetCapsuleShape(float height, const engine::Vector3& center) override;
    float GetCapsuleRadius() const override;
    float GetSkinWidth() const override;
    void ReadInput() override;
    bool IsBodyGrounded() const override;
    bool KeepsVerticalSpeed() const override { return true; }
    bool StopClearsSprint() const override { return false; }
    void GravityAndJump() override;
    void MoveBody() override;

private:
    struct Push {
        engine::Handle<engine::Rigidbody> body;
        engine::Vector3 point;
    };
    engine::Handle<engine::CharacterController> characterController;
    engine::CollisionFlags collisionFlags = engine::CollisionFlags::None;
    std::vector<Push> pushes_; ///< bodies touched during the move, pushed once its flags are known
    bool moving_ = false;
};

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
