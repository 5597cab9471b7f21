#pragma once
// The remote body of the character-controller variant: its animator follows the controller's velocity (smoothed,
// in this object's axes), grounded and crouched states.

#include "player/Controller/FPCharacterController.h"

#include "foundation/ValueTypes/AnimatorParameter.h"

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace VeloranFPSRuntime {

class RemoteBody : public engine::Behaviour {
public:
    engine::Handle<SystemModules::ControllerModules::FPCharacterController> controller;
    CoreModules::ValueTypes::AnimatorParameter speedParameter{"Speed"};
    CoreModules::ValueTypes::AnimatorParameter directionParameter{"Direction"};
    CoreModules::ValueTypes::AnimatorParameter isGroundedParameter{"IsGrounded"};
    CoreModules::ValueTypes::AnimatorParameter isCrouchingParameter{"IsCrouching"};
    /// Share of the way to the new velocity covered per second (times the frame time, at most all).
    float velocitySmooth = 0.9f;

    /// Finds the animator on this object.
    void Awake() override;
    /// Velocity, then parameters.
    void Update() override;
    virtual void VelocityPrcessing();
    virtual void ParametersProcessing();

    /// x sideways, y forward (z always falls to 0), m/s.
    const engine::Vector3& GetDeltaVelocity() const { return deltaVelocity; }
    void SetDeltaVelocity(const engine::Vector3& value) { deltaVelocity = value; }
    SystemModules::ControllerModules::FPCharacterController* GetController() const { return controller.Get(); }
    void SetController(SystemModules::ControllerModules::FPCharacterController* value) { controller = value; }
    const CoreModules::ValueTypes::AnimatorParameter& GetSpeedParameter() const { return speedParameter; }
    const CoreModules::ValueTypes::AnimatorParameter& GetDirectionParameter() const { return directionParameter; }
    const CoreModules::ValueTypes::AnimatorParameter& GetIsGroundedParameter() const { return isGroundedParameter; }
    const CoreModules::ValueTypes::AnimatorParameter& GetIsCrouchingParameter() const { return isCrouchingParameter; }
    float GetVelocitySmooth() const { return velocitySmooth; }
    void SetVelocitySmooth(float value) { velocitySmooth = value; }
    engine::Animator* GetAnimator() const { return animator.Get(); }
    void SetAnimator(engine::Animator* value) { animator = value; }

    static void RegisterType();

private:
    engine::Handle<engine::Animator> animator;
    engine::Vector3 deltaVelocity;
};

} // namespace VeloranFPSRuntime
