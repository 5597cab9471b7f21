#pragma once
// What the animator drivers of first-person objects share: the animator on the object, the player's controller
// found above it, the four movement parameters written every frame (speed, grounded, crouching, sprinting), and
// state events (a named event of another component that cross-fades the animator to a state when it fires).
// Handlers are bound once (creation and start) and end with the object.

#include "weapons/Inventory/EquippableObjectAnimationSystem.h"

#include "foundation/ValueTypes/AnimatorParameter.h"
#include "foundation/ValueTypes/AnimatorState.h"
#include "foundation/ValueTypes/CallbackEvent.h"

#include "platform/animation/Animator.h"

#include <vector>

namespace VeloranFPSRuntime::SystemModules::ControllerModules {
class Controller;
}

namespace VeloranFPSRuntime::WeaponModules {

class EquippableAnimatorDriver : public InventoryModules::EquippableObjectAnimationSystem {
public:
    using AnimatorParameter = CoreModules::ValueTypes::AnimatorParameter;
    using AnimatorState = CoreModules::ValueTypes::AnimatorState;

    /// When the target's event of that name fires, the animator cross-fades to `arg`.
    class StateEvent : public CoreModules::ValueTypes::CallbackEvent<AnimatorState> {
    public:
        static void RegisterType();
    };

    // Designer-set.
    AnimatorParameter speedParameter{"Speed"};
    AnimatorParameter isGroundedParameter{"IsGrounded"};
    AnimatorParameter isCrouchingParameter{"IsCrouching"};
    AnimatorParameter isSprintingParameter{"IsSprinting"};
    std::vector<StateEvent> stateEvents;

    /// Takes the animator on this object and the controller on or above it.
    void Awake() override;
    /// Registers the state events.
    void Start() override;
    /// Writes the controller's speed, grounded, crouched and sprinting state to the parameters.
    void Update() override;

    /// A fixed-time cross-fade of the animator to `state` (nothing without an animator).
    void PlayAnimationState(const AnimatorState& state);

    const std::vector<StateEvent>& GetStateEvents() const { return stateEvents; }
    /// Takes effect when set before Start: the bindings registered there refer to the entries themselves.
    void SetStateEvents(std::vector<StateEvent> value) { stateEvents = std::move(value); }
    const AnimatorParameter& GetSpeedParameter() const { return speedParameter; }
    void SetSpeedParameter(AnimatorParameter value) { speedParameter = std::move(value); }
    const AnimatorParameter& GetIsGroundedParameter() const { return isGroundedParameter; }
    void SetIsGroundedParameter(AnimatorParameter value) { isGroundedParameter = std::move(value); }
    const AnimatorParameter& GetIsCrouchingParameter() const { return isCrouchingParameter; }
    void SetIsCrouchingParameter(AnimatorParameter value) { isCrouchingParameter = std::move(value); }
    const AnimatorParameter& GetIsSprintingParameter() const { return isSprintingParameter; }
    void SetIsSprintingParameter(AnimatorParameter value) { isSprintingParameter = std::move(value); }
    engine::Animator* GetAnimator() const { return animator.Get(); }
    SystemModules::ControllerModules::Controller* GetController() const;

    /// Registers the abstract driver and its state event record.
    static void RegisterType();

protected:
    /// Sets the trigger (nothing without an animator).
    void SetTrigger(const AnimatorParameter& parameter);
    void ResetTrigger(const AnimatorParameter& parameter);
    void SetBool(const AnimatorParameter& parameter, bool value);
    void SetFloat(const AnimatorParameter& parameter, float value);

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Component> controller;
};

} // namespace VeloranFPSRuntime::WeaponModules
