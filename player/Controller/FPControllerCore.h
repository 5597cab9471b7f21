#pragma once
// What the two player controllers share: the designer settings, the speed ladder and its smoothing, the sprint
// boost and the directions it applies in, the state flags, the jump rules (double jump, the grace period after
// walking off an edge), crouching by animating the capsule and the camera height, and the input handlers. The
// rigid-body controller and the character-controller one derive from it and supply the body: how the capsule is
// sized, how grounded is found, how gravity and the move are applied, and when the body moves.
//
// The frame step runs, in order: the camera's look step, the input read, the frame's ground check (rigid body
// only), then, while the locomotion is Movement, input / speed / direction / magnitude smoothing, direction, speed,
// move vector, state, gravity and jump, and the move (character controller only); then the grounded events.

#include "player/Camera/FPCameraControl.h"
#include "player/Controller/Controller.h"
#include "player/Controller/PlayerInput.h"

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/math/AnimationCurve.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace VeloranFPSRuntime::SystemModules {
class InputReceiver;
}

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

class FPControllerCore : public Controller {
public:
    using MovementType = ControllerModules::MovementType;

    // Designer-set, with the defaults the component starts with.
    MovementType movementType = MovementType::Run;
    float walkSpeed = 5.5f;            ///< m/s
    float runSpeed = 7.5f;             ///< m/s
    float sprintSpeed = 8.5f;          ///< m/s
    float crouchSpeed = 3.25f;         ///< m/s
    float zoomSpeed = 4.0f;            ///< m/s while zooming
    float crouchZoomSpeed = 2.5f;      ///< m/s while zooming and crouched
    float backwardSpeedPercent = 0.5f; ///< factor (not a percentage) when moving backwards
    float sideSpeedPercent = 0.75f;    ///< factor when moving purely sideways
    float jumpForce = 8.5f;            ///< initial upward speed of a jump, m/s
    float jumpIndulgenceTime = 0.5f;   ///< seconds after walking off an edge in which a jump is accepted; <= 0: none
    bool jumpInAir = false;            ///< allow jumps in the air up to jumpCount
    int jumpCount = 2;                 ///< jumps between two landings when jumpInAir is set
    bool airControl = false;           ///< steer while in the air
    float airControlPersent = 1.0f;    ///< air steering rate per second
    AccelerationDirection accelerationDirection = AccelerationDirection::Forward;
    float runVelocityThreshold = 0.0f;    ///< compared with the squared speed, for type Walk
    float sprintVelocityThreshold = 0.0f; ///< compared with the squared speed, for type Run
    engine::AnimationCurve accelerationCurve = engine::AnimationCurve::DefaultEaseInOut();
    InputHandleType crouchActionType = InputHandleType::Hold;
    float crouchHeightPercent = 0.6f; ///< crouched capsule height as a fraction of the standing height
    float crouchDuration = 0.5f;      ///< seconds of a crouch or stand-up; <= 0 snaps
    engine::AnimationCurve crouchCurve = engine::AnimationCurve::DefaultEaseInOut();
    float gravityMultiplier = 2.0f; ///< scales the engine's gravity in the air
    std::int32_t groundCullingLayer = 1;
    std::int32_t roofCullingLayer = 1;
    float roofCheckRadius = 0.1f; ///< metres
    std::int32_t wallCullingLayer = 1;
    float wallCheckRange = 0.1f; ///< metres beyond the capsule radius
    float smoothInputSpeed = 10.0f;
    float smoothVelocitySpeed = 10.0f;
    float smoothFinalDirectionSpeed = 20.0f;
    float smoothInputMagnitudeSpeed = 5.0f;
    FPCameraControl cameraControl;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The contract.
    bool IsMoving() const override;
    engine::Vector3 GetMovementDirection() const override { return movementDirection; }
    CameraControl* GetCameraControl() const override { return const_cast<FPCameraControl*>(&cameraControl); }
    FPCameraControl& GetFPCameraControl() { return cameraControl; }
    float GetSpeed() const override { return speed; }
    float GetWalkSpeed() const override { return walkSpeed; }
    float GetRunSpeed() const override { return runSpeed; }
    float GetSprintSpeed() const override { return sprintSpeed; }
    float GetBackwardSpeedPerсent() const override { return backwardSpeedPercent; }
    float GetSideSpeedPerсent() const override { return sideSpeedPercent; }
    void SetWalkSpeed(float value) override { walkSpeed = value; }
    void SetRunSpeed(float value) override { runSpeed = value; }
    void SetSprintSpeed(float value) override { sprintSpeed = value; }
    void SetBackwardSpeedPerсent(float value) override { backwardSpeedPercent = value; }
    void SetSideSpeedPerсent(float value) override { sideSpeedPercent = value; }
    void MakeJump(float force) override;
    void MakeJump(float force, const engine::Vector3& direction) override;
    void MakeJump(float force, const engine::Vector3& direction, bool saveVelocity) override;
    bool IsJumped() const override { return isJumped; }
    ControllerState GetState() const override { return controllerState; }
    bool CompareState(ControllerState value) const override { return controllerState == value; }
    bool HasState(ControllerState value) const override;
    engine::Vector2 GetMovementInput() const override { return inputVector; }
    float GetHorizontalInput() const override { return inputVector.x; }
    float GetVerticalInput() const override { return inputVector.y; }
    bool IsGrounded() const override { return isGrounded; }
    /// Starts the crouch (true) or stand-up (false) transition, replacing a running one.
    void Crouch(bool crouch) override;
    bool IsCrouched() const override { return isCrouched; }
    float GetCrouchSpeed() const override { return crouchSpeed; }
    bool AirControl() const override { return airControl; }
    void AirControl(bool value) override { airControl = value; }
    float GetGravityMultiplier() const override { return gravityMultiplier; }

    /// Clears the bit of each named layer from the ground, roof and wall masks (names without a layer are skipped).
    void ExcludeCullingLayers(std::span<const std::string_view> excludeLayers);
    bool HasWallObstacle() const { return hasWallObstacle; }
    bool HasRoofObstacle() const { return hasRoofObstacle; }
    ControllerState GetControllerState() const { return controllerState; }
    void SetControllerState(ControllerState value) { controllerState = value; }
    LocomotionType GetLocomotionType() const { return locomotionType; }
    /// Whether sprinting may speed up now: the velocity threshold, not crouched, not zooming, the direction table.
    bool CanAccelerate() const;

    MovementType GetMovementType() const { return movementType; }
    void SetMovementType(MovementType value) { movementType = value; }
    void SetCrouchSpeed(float value) { crouchSpeed = value; }
    float GetZoomSpeed() const { return zoomSpeed; }
    void SetZoomSpeed(float value) { zoomSpeed = value; }
    float GetCrouchZoomSpeed() const { return crouchZoomSpeed; }
    void SetCrouchZoomSpeed(float value) { crouchZoomSpeed = value; }
    float GetJumpForce() const { return jumpForce; }
    void SetJumpForce(float value) { jumpForce = value; }
    int GetJumpCount() const { return jumpCount; }
    void SetJumpCount(int value) { jumpCount = value; }
    bool JumpInAir() const { return jumpInAir; }
    void JumpInAir(bool value) { jumpInAir = value; }
    float GetInAirControlPersent() const { return airControlPersent; }
    void SetInAirControlPersent(float value) { airControlPersent = value; }
    AccelerationDirection GetAccelerationDirection() const { return accelerationDirection; }
    void SetAccelerationDirection(AccelerationDirection value) { accelerationDirection = value; }
    float GetRunVelocityThreshold() const { return runVelocityThreshold; }
    void SetRunVelocityThreshold(float value) { runVelocityThreshold = value; }
    float GetSprintVelocityThreshold() const { return sprintVelocityThreshold; }
    void SetSprintVelocityThreshold(float value) { sprintVelocityThreshold = value; }
    const engine::AnimationCurve& GetAccelerationCurve() const { return accelerationCurve; }
    void SetAccelerationCurve(engine::AnimationCurve value) { accelerationCurve = std::move(value); }
    InputHandleType GetCrouchHandleType() const { return crouchActionType; }
    void SetCrouchHandleType(InputHandleType value) { crouchActionType = value; }
    float GetCrouchHeightPercent() const { return crouchHeightPercent; }
    void SetCrouchHeightPercent(float value) { crouchHeightPercent = value; }
    float GetCrouchDuration() const { return crouchDuration; }
    void SetCrouchDuration(float value) { crouchDuration = value; }
    const engine::AnimationCurve& GetCrouchCurve() const { return crouchCurve; }
    void SetCrouchCurve(engine::AnimationCurve value) { crouchCurve = std::move(value); }
    void SetGravityMultiplier(float value) { gravityMultiplier = value; }
    std::int32_t GetGroundCullingLayer() const { return groundCullingLayer; }
    void SetGroundCullingLayer(std::int32_t value) { groundCullingLayer = value; }
    std::int32_t GetRoofCullingLayer() const { return roofCullingLayer; }
    void SetRoofCullingLayer(std::int32_t value) { roofCullingLayer = value; }
    float GetRoofCheckRadius() const { return roofCheckRadius; }
    void SetRoofCheckRadius(float value) { roofCheckRadius = value; }
    std::int32_t GetWallCullingLayer() const { return wallCullingLayer; }
    void SetWallCullingLayer(std::int32_t value) { wallCullingLayer = value; }
    float GetWallCheckRange() const { return wallCheckRange; }
    void SetWallCheckRange(float value) { wallCheckRange = value; }
    float GetSmoothInputSpeed() const { return smoothInputSpeed; }
    void SetSmoothInputSpeed(float value) { smoothInputSpeed = value; }
    float GetSmoothVelocitySpeed() const { return smoothVelocitySpeed; }
    void SetSmoothVelocitySpeed(float value) { smoothVelocitySpeed = value; }
    float GetSmoothFinalDirectionSpeed() const { return smoothFinalDirectionSpeed; }
    void SetSmoothFinalDirectionSpeed(float value) { smoothFinalDirectionSpeed = value; }
    float GetSmoothInputMagnitudeSpeed() const { return smoothInputMagnitudeSpeed; }
    void SetSmoothInputMagnitudeSpeed(float value) { smoothInputMagnitudeSpeed = value; }

    /// The speed actually used this frame (m/s) and the sprint flag; for tests and the statistics overlay.
    float GetFinalSpeed() const { return finalSmoothCurrentSpeed; }
    bool IsSprint() const { return isSprint; }
    /// The velocity handed to the body.
    engine::Vector3 GetMoveVector() const { return moveVector; }

    // The input handlers (performed and canceled phases).
    void OnJumpAction(const engine::InputAction::CallbackContext& context);
    void OnCrouchAction(const engine::InputAction::CallbackContext& context);
    void OnSprintAction(const engine::InputAction::CallbackContext& context);
    void OnLightWalkAction(const engine::InputAction::CallbackContext& context);

    static void RegisterType();

protected:
    // What each body supplies.
    /// The capsule's height and centre (local), and its skin width (0 for a collider without one).
    virtual float GetCapsuleHeight() const = 0;
    virtual engine::Vector3 GetCapsuleCenter() const = 0;
    virtual void SetCapsuleShape(float height, const engine::Vector3& center) = 0;
    virtual float GetSkinWidth() const { return 0.0f; }
    /// Reads this frame's movement input into inputVector.
    virtual void ReadInput() = 0;
    /// The frame's ground check; the rigid body checks here, the character controller in its physics step.
    virtual void FrameGroundCheck() {}
    /// Whether the move vector and gravity treat the body as grounded.
    virtual bool IsBodyGrounded() const { return isGrounded; }
    /// Move vector step: true to add the previous vertical speed to the target's on the ground.
    virtual bool KeepsVerticalSpeed() const { return false; }
    /// State step: whether stopping or leaving the ground clears the sprint flag.
    virtual bool StopClearsSprint() const { return true; }
    virtual void GravityAndJump() = 0;
    /// After gravity and jump: the character controller moves here.
    virtual void MoveBody() {}

    /// Runs the shared pipeline pieces.
    void SmoothingSteps();
    void DirectionStep();
    void SpeedStep();
    void MoveVectorStep();
    void StateStep();
    void GroundedEvents();
    /// Sets the move vector's vertical and horizontal parts from the pending jump; raises OnJumpCallback.
    void ApplyJump();
    /// The wall and ceiling probes of the physics step, from the capsule's world centre.
    void ProbeWall();
    engine::Vector3 CapsuleWorldCenter() const;
    /// The capsule's radius.
    virtual float GetCapsuleRadius() const = 0;

    SystemModules::InputReceiver* inputReceiver = nullptr;
    /// The receiver's movement actions, found when the component is enabled (nullptr when missing).
    engine::InputAction* horizontalAction = nullptr;
    engine::InputAction* verticalAction = nullptr;
    engine::Vector2 inputVector;
    engine::Vector2 smoothInputVector;
    engine::Vector3 finalMoveDirection, smoothFinalMoveDirection, movementDirection, moveVector;
    float speed = 0.0f, smoothCurrentSpeed = 0.0f, finalSmoothCurrentSpeed = 0.0f;
    float inputVectorMagnitude = 0.0f, smoothInputVectorMagnitude = 0.0f;
    float defaultControllerHeight = 0.0f, crouchControllerHeight = 0.0f;
    engine::Vector3 defaultControllerCenter, crouchControllerCenter;
    float defaultCameraHeight = 0.0f, crouchCameraHeight = 0.0f, crouchStandHeightDifference = 0.0f;
    bool isGrounded = false, previouslyGrounded = false, isJumped = false, isCrouched = false, isLightWalk = false,
         isSprint = false;
    bool hasWallObstacle = false, hasRoofObstacle = false;
    int storedJumpCount = 0;
    float storedJumpForce = 0.0f;
    engine::Vector3 storedJumpDirection;
    bool storedSaveVelocity = false;
    double storedJumpIndulgenceTime = 0.0;
    int becomeInAirState = 0;
    ControllerState controllerState = ControllerState::Idle;
    LocomotionType locomotionType = LocomotionType::Movement;
    std::unique_ptr<CoreModules::Coroutines::CoroutineObject<bool>> crouchCoroutineObject;

private:
    engine::Routine CrouchRoutine(bool crouch);
    ActionSubscriptions actions_;
};

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
