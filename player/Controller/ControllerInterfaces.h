#pragma once
// The small capability interfaces through which other components hold a player controller. Two names,
// GetBackwardSpeedPerсent and GetSideSpeedPerсent (and their setters), carry the Cyrillic letter U+0441 in place
// of the Latin c: they are the names the rest of the toolkit calls. Both return factors (0.5 is half speed).

#include "player/Controller/ControllerTypes.h"

#include "platform/core/Event.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace VeloranFPSRuntime::SystemModules::ControllerModules {
class CameraControl;

class IControllerState {
public:
    virtual ~IControllerState() = default;
    virtual ControllerState GetState() const = 0;
    /// The state equals `value` exactly.
    virtual bool CompareState(ControllerState value) const = 0;
    /// The state shares at least one flag with `value`.
    virtual bool HasState(ControllerState value) const = 0;
};

class IControllerMovement {
public:
    virtual ~IControllerMovement() = default;
    /// The world move direction of the last frame (not normalised; length up to 1).
    virtual engine::Vector3 GetMovementDirection() const = 0;
};

class IControllerPhysics {
public:
    virtual ~IControllerPhysics() = default;
    virtual float GetGravityMultiplier() const = 0;
};

/// Declared for kinematic switching; no controller implements it.
class IControllerKinematic {
public:
    virtual ~IControllerKinematic() = default;
    virtual void SetKinematic(bool isKinematic) = 0;
};

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules

namespace VeloranFPSRuntime {

class IController {
public:
    virtual ~IController() = default;
    /// Metres per second, world.
    virtual engine::Vector3 GetVelocity() const = 0;
};

class IControllerCamera {
public:
    virtual ~IControllerCamera() = default;
    virtual SystemModules::ControllerModules::CameraControl* GetCameraControl() const = 0;
};

class IControllerSpeed {
public:
    virtual ~IControllerSpeed() = default;
    virtual float GetSpeed() const = 0;
    virtual float GetWalkSpeed() const = 0;
    virtual float GetRunSpeed() const = 0;
    virtual float GetSprintSpeed() const = 0;
    virtual float GetBackwardSpeedPerсent() const = 0;
    virtual float GetSideSpeedPerсent() const = 0;
};

class IControllerJump {
public:
    virtual ~IControllerJump() = default;
    /// Asks for a jump with `force` m/s of initial speed along the body's up axis.
    virtual void MakeJump(float force) = 0;
    /// A jump request is pending.
    virtual bool IsJumped() const = 0;
};

class IControllerInput {
public:
    virtual ~IControllerInput() = default;
    /// x sideways, y forward.
    virtual engine::Vector2 GetMovementInput() const = 0;
    virtual float GetHorizontalInput() const = 0;
    virtual float GetVerticalInput() const = 0;
};

class IControllerEnabled {
public:
    virtual ~IControllerEnabled() = default;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

class IControllerGrounded {
public:
    virtual ~IControllerGrounded() = default;
    virtual bool IsGrounded() const = 0;
};

class IControllerCrouch {
public:
    virtual ~IControllerCrouch() = default;
    virtual void Crouch(bool value) = 0;
    virtual bool IsCrouched() const = 0;
    virtual float GetCrouchSpeed() const = 0;
};

/// The controller's events: subscribe with Add (owned subscriptions end with their owner), unsubscribe with Remove.
/// Handlers run in subscription order.
class IControllerCallbacks {
public:
    virtual ~IControllerCallbacks() = default;
    /// Raised with the velocity (m/s) after a move that left the body moving.
    engine::Event<engine::Vector3> OnMoveCallback;
    /// Raised on the frame the controller becomes grounded.
    engine::Event<> OnGroundedCallback;
    /// Raised when a pending jump is applied to the move vector.
    engine::Event<> OnJumpCallback;
    /// Raised when the component is enabled.
    engine::Event<> OnEnableCallback;
    /// Raised when the component is disabled.
    engine::Event<> OnDisableCallback;
};

} // namespace VeloranFPSRuntime
