#pragma once
// The remote body driven by any controller: its animator follows the controller's velocity (smoothed, in the
// controller's axes), grounded, crouched and jump states; its head looks at lookTarget. While the controller stands
// still the body keeps facing where it last faced, and turns in place once the view has turned more than
// angleTolerance from it ("TurnAxis" is 1 for a turn toward positive yaw, to the right, and -1 to the left, for the
// turn's first frame); while the controller moves the body follows it (its parent turns with the controller).

#include "player/Controller/Controller.h"

#include "foundation/Coroutines/CoroutineObject.h"
#include "foundation/ValueTypes/AnimatorParameter.h"

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"

#include <memory>

namespace VeloranFPSRuntime::SystemModules {

class RemoteBody : public engine::Behaviour {
public:
    /// Speed, m/s, at or below which the controller counts as standing.
    static constexpr float VELOCITY_RATIO = 0.025f;

    engine::Handle<ControllerModules::Controller> controller;
    CoreModules::ValueTypes::AnimatorParameter speedParameter{"Speed"};
    CoreModules::ValueTypes::AnimatorParameter directionParameter{"Direction"};
    CoreModules::ValueTypes::AnimatorParameter isCrouchedParameter{"IsCrouched"};
    CoreModules::ValueTypes::AnimatorParameter isGroundedParameter{"IsGrounded"};
    CoreModules::ValueTypes::AnimatorParameter isJumpedParameter{"IsJumped"};
    /// Smoothing rate of the speeds, per second.
    float velocitySmooth = 12.5f;
    engine::Handle<engine::Transform> lookTarget;
    /// Degrees between the view and the body's facing that start a turn in place; 0 switches turning off.
    float angleTolerance = 0.0f;
    /// Integer parameter: 1 or -1 in a turn's first frame, else 0.
    CoreModules::ValueTypes::AnimatorParameter turnAxisParameter{"TurnAxis"};
    /// Seconds of a turn in place; 0 or less turns at once.
    float rotateDuration = 0.0f;
    /// Progress of a turn (0 to 1) by its time (0 to 1); without keys the progress is the time.
    engine::AnimationCurve rotateCurve;

    /// Finds the animator, takes the controller's facing, makes the turn handle.
    void Awake() override;
    /// Movement, then rotation.
    void Update() override;
    /// The head's look-at.
    void OnAnimatorIK(int layerIndex) override;

    /// The turn routine: `axis` is the turn's direction (1 right, -1 left).
    engine::Routine SyncRotation(int axis);
    /// True while a turn in place runs.
    bool IsTurning() const { return syncRotationCoroutine && syncRotationCoroutine->IsProcessing(); }

    const engine::Vector3& GetDeltaVelocity() const { return deltaVelocity; }
    /// The direction the body faces while standing.
    const engine::Vector3& GetFacing() const { return eulerAngles; }
    ControllerModules::Controller* GetController() const { return controller.Get(); }
    void SetController(ControllerModules::Controller* value) { controller = value; }
    engine::Transform* GetLookTarget() const { return lookTarget.Get(); }
    void SetLookTarget(engine::Transform* value) { lookTarget = value; }
    float GetAngleTolerance() const { return angleTolerance; }
    void SetAngleTolerance(float value) { angleTolerance = value; }
    float GetRotateDuration() const { return rotateDuration; }
    void SetRotateDuration(float value) { rotateDuration = value; }
    engine::Animator* GetAnimator() const { return animator.Get(); }

    static void RegisterType();

private:
    void MovementProcessing();
    void RotationProcessing();
    /// The body's heading, degrees.
    float BodyYaw() const;

    engine::Handle<engine::Animator> animator;
    float yRotation = 0.0f;
    engine::Vector3 deltaVelocity;
    engine::Vector3 eulerAngles = engine::Vector3::Forward();
    std::unique_ptr<CoreModules::Coroutines::CoroutineObject<int>> syncRotationCoroutine;
};

} // namespace VeloranFPSRuntime::SystemModules
