#pragma once
// The first-person controller contract every other part of the toolkit talks to (weapons, crosshairs, camera
// effects, footsteps, the body model): velocity, move direction, the camera control, speeds, jump, state flags, the
// movement input, grounded and crouch queries and the movement events. Two controllers implement it: the rigid-body
// one and the character-controller one.
//
// Its own two steps: when created it initialises its camera control with itself, and once per frame it runs that
// camera control's frame step; the controllers call both first in their own Awake and Update.

#include "player/Controller/ControllerInterfaces.h"

#include "foundation/GameContract/StatsReadouts.h"

#include "platform/core/Behaviour.h"

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

class Controller : public engine::Behaviour,
                   public IController,
                   public IControllerMovement,
                   public IControllerCamera,
                   public IControllerSpeed,
                   public IControllerJump,
                   public IControllerState,
                   public IControllerInput,
                   public IControllerEnabled,
                   public IControllerGrounded,
                   public IControllerCrouch,
                   public IControllerPhysics,
                   public IControllerCallbacks,
                   public GameContract::IControllerReadout {
public:
    /// Movement: the controller's own pipeline moves the body. Custom: a custom locomotion does.
    enum class LocomotionType : std::int32_t { Movement = 0, Custom = 1 };

    /// Initialises the camera control (once) with this controller.
    void Awake() override;
    /// Runs the camera control's frame step.
    void Update() override;

    /// Raised on the frame the controller stops being grounded.
    engine::Event<> OnBecomeAirCallback;

    /// Grounded, with a movement input and no wall ahead.
    virtual bool IsMoving() const = 0;
    virtual void SetLocomotionType(LocomotionType locomotionType) = 0;
    virtual void SetWalkSpeed(float value) = 0;
    virtual void SetRunSpeed(float value) = 0;
    virtual void SetSprintSpeed(float value) = 0;
    virtual void SetBackwardSpeedPerсent(float value) = 0;
    virtual void SetSideSpeedPerсent(float value) = 0;
    using IControllerJump::MakeJump;
    /// A jump along `direction` (force m/s per unit), keeping the horizontal move vector.
    virtual void MakeJump(float force, const engine::Vector3& direction) = 0;
    /// A jump along `direction`; `saveVelocity` keeps the horizontal move vector, else it is dropped.
    virtual void MakeJump(float force, const engine::Vector3& direction, bool saveVelocity) = 0;
    virtual bool AirControl() const = 0;
    virtual void AirControl(bool value) = 0;

    /// Speed, input, velocity, state and flags, for the statistics overlay.
    GameContract::ControllerReadout GetControllerReadout() const override;
    /// The state's name: a value's own name, else the names of its set flags joined by ", " ("0" when none).
    static std::string StateName(ControllerState state);

    /// The component's enabled switch.
    bool IsEnabled() const override { return GetEnabled(); }
    void SetEnabled(bool enabled) override { Behaviour::SetEnabled(enabled); }

    /// Registers the enum and the abstract type.
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
