#pragma once
// The player's controller on a physics rigid body with a capsule collider: it computes the desired velocity once
// per frame and hands it to the body once per physics step (so frames with no step keep re-applying a pending jump
// and frames with several hand over the same velocity), swaps friction materials by the ground under it, and
// probes walls and the ceiling in the physics step. It carries the combat assists (enemy health bar, auto fire, aim
// assist), run after the grounded events of its frame step.

#include "player/Assists/CombatAssists.h"
#include "player/Controller/FPControllerCore.h"

#include "platform/core/Handle.h"
#include "platform/physics/PhysicMaterial.h"

#include <memory>

namespace engine {
class CapsuleCollider;
class Rigidbody;
} // namespace engine

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

class FPRigidbodyController : public FPControllerCore, public CombatAssists {
public:
    using MovementType = ControllerModules::MovementType;

    /// The most recently created player controller (the player's health reaches the camera through it).
    static inline engine::Handle<FPRigidbodyController> instance;

    /// Downward push while grounded (m/s), and the downward speed after hitting a ceiling.
    float groundStickForce = 1.1f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The shared frame step, then the combat assists.
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    engine::Vector3 GetVelocity() const override;
    /// Custom makes the body kinematic, Movement dynamic again; the move vector is zeroed either way.
    void SetLocomotionType(LocomotionType value) override;

    engine::CapsuleCollider* PlayerCollider() const;
    /// The capsule's material of this frame: "MaxFrictionPhysics", "FrictionPhysics" or "SlippyPhysics".
    const engine::PhysicMaterial* GetCurrentMaterial() const;
    float GetGroundStickForce() const { return groundStickForce; }
    void SetGroundStickForce(float value) { groundStickForce = value; }

    static void RegisterType();

protected:
    float GetCapsuleHeight() const override;
    engine::Vector3 GetCapsuleCenter() const override;
    void SetCapsuleShape(float height, const engine::Vector3& center) override;
    float GetCapsuleRadius() const override;
    void ReadInput() override;
    void FrameGroundCheck() override;
    void GravityAndJump() override;

private:
    engine::Handle<engine::Rigidbody> rigidbody;
    engine::Handle<engine::CapsuleCollider> capsuleCollider;
    std::shared_ptr<engine::PhysicMaterial> maxFrictionPhysics, frictionPhysics, slippyPhysics;
    bool isGroundedJumped = false;
    ActionSubscriptions attackAction_;
};

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
