/*
 * Runs the movement pipeline shared by the concrete player controllers: input, smoothing,
 * direction, speed, move vector, state flags, then gravity and the move itself. Derived classes
 * supply the capsule access, the input reading, the ground test and the last two steps. Input
 * callbacks and MakeJump only leave requests and flags behind, which the next frame step picks up.
 * The order of the steps matters, because smoothing works from the speed and direction left by the
 * frame before. Start derives the standing and crouched shapes, and a coroutine blends the capsule
 * and camera hinge between them.
 */
#include "player/Controller/FPControllerCore.h"

#include "foundation/Constants/LayerTable.h"
#include "foundation/Extensions/VeloranExtension.h"
#include "foundation/Input/InputReceiver.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"

#include <array>

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

namespace {
// Compared with squared lengths, so it stands for a length of 0.00001.
constexpr float kZeroInput = 1e-10f;
bool IsZero(const engine::Vector2& v) {
    return v.SqrMagnitude() < kZeroInput;
}
} // namespace

void FPControllerCore::Awake() {
    Controller::Awake();
    // Fetched here because OnEnable looks its actions up through it.
    inputReceiver = InputReceiver::GetRuntimeInstance();
    crouchCoroutineObject = std::make_unique<CoreModules::Coroutines::CoroutineObject<bool>>(*this);
    // The probes start inside or close to the player's own body; without this they could hit it
    // and report ground, wall or roof.
    constexpr std::array<std::string_view, 1> kPlayer = {"Player"};
    ExcludeCullingLayers(kPlayer);
}

// Needs the capsule found in Awake. With height 1.8, skin 0.08 and a crouch factor of 0.5, the
// standing centre is 0.9 + 0.08 = 0.98, the crouched height 0.9 with its centre at 0.53, and the
// crouched camera sits 0.9 lower than the standing one.
void FPControllerCore::Start() {
    const float skin = GetSkinWidth();
    const float height = GetCapsuleHeight();
    defaultControllerCenter = engine::Vector3(0.0f, height / 2.0f + skin, 0.0f);
    SetCapsuleShape(height, defaultControllerCenter);
    defaultControllerHeight = height;
    crouchControllerHeight = height * crouchHeightPercent;
    crouchControllerCenter = engine::Vector3::Up() * (crouchControllerHeight / 2.0f + skin);
    crouchStandHeightDifference = defaultControllerHeight - crouchControllerHeight;
    if (const engine::Transform* hinge = cameraControl.GetHinge()) defaultCameraHeight = hinge->GetLocalPosition().y;
    crouchCameraHeight = defaultCameraHeight - crouchStandHeightDifference;
    isCrouched = false;
    // Both flags start as grounded, so the first frame raises no landing event by itself.
    isGrounded = true;
    previouslyGrounded = true;
    OnGroundedCallback.Add(*this, [this] { storedJumpCount = 0; });
    // becomeInAirState records how the body left the ground: 0 not since the last landing, 1 by a
    // jump, 2 by a fall such as walking off a ledge. The grace jump in OnJumpAction is given only
    // in state 2.
    OnGroundedCallback.Add(*this, [this] { becomeInAirState = 0; });
    OnBecomeAirCallback.Add(*this, [this] { storedJumpIndulgenceTime = engine::Time::ScaledTime(); });
    OnBecomeAirCallback.Add(*this, [this] {
        // A jump has already set 1 through MakeJump by the time the body leaves the ground, so
        // this marks only departures without a jump.
        if (becomeInAirState == 0) becomeInAirState = 2;
    });
}

void FPControllerCore::OnEnable() {
    using Context = engine::InputAction::CallbackContext;
    // Starts from an empty set, so that enabling again does not bind the handlers twice.
    actions_.Clear();
    horizontalAction =
        FindReceiverAction(inputReceiver, &InputReceiver::GetMovementHozrizontalAction, "Movement Horizontal");
    verticalAction = FindReceiverAction(inputReceiver, &InputReceiver::GetMovementVerticalAction, "Movement Vertical");
    actions_.Add(FindReceiverAction(inputReceiver, &InputReceiver::GetJumpAction, "Jump"),
                 [this](const Context& c) { OnJumpAction(c); });
    actions_.Add(FindReceiverAction(inputReceiver, &InputReceiver::GetCrouchAction, "Crouch"),
                 [this](const Context& c) { OnCrouchAction(c); });
    actions_.Add(FindReceiverAction(inputReceiver, &InputReceiver::GetSprintAction, "Sprint"),
                 [this](const Context& c) { OnSprintAction(c); });
    actions_.Add(FindReceiverAction(inputReceiver, &InputReceiver::GetLightWalkAction, "Light Walk"),
                 [this](const Context& c) { OnLightWalkAction(c); });
    cameraControl.OnEnable_Internal();
    // Raised last, so subscribers find the actions and the camera already set up.
    OnEnableCallback.Raise();
}

void FPControllerCore::OnDisable() {
    actions_.Clear();
    cameraControl.OnDisable_Internal();
    OnDisableCallback.Raise();
}

void FPControllerCore::Update() {
    Controller::Update(); // the camera's look step
    ReadInput();
    FrameGroundCheck();
    // Under a custom locomotion the pipeline is skipped, but input is still read and the grounded
    // events still fire.
    if (locomotionType == LocomotionType::Movement) {
        SmoothingSteps();
        DirectionStep();
        SpeedStep();
        MoveVectorStep();
        StateStep();
        GravityAndJump();
        MoveBody();
    }
    GroundedEvents();
}

void FPControllerCore::SmoothingSteps() {
    const float dt = engine::Time::DeltaTime();
    // Input: normalised first, so a half-deflected stick moves as fast as a full one.
    inputVector = inputVector.SqrMagnitude() < 1e-10f ? engine::Vector2::Zero() : inputVector.Normalized();
    // Each smoothing closes a share of the remaining gap: at dt 0.02 and a smoothing speed of 10
    // that is a fifth per frame. The clamp to 1 keeps a long frame from overshooting the target.
    smoothInputVector += (inputVector - smoothInputVector) * engine::Mathf::Clamp01(dt * smoothInputSpeed);
    // Speed, toward the target of the previous frame (or the input step's override).
    smoothCurrentSpeed =
        engine::Mathf::Lerp(smoothCurrentSpeed, speed, engine::Mathf::Clamp01(dt * smoothVelocitySpeed));
    if (isSprint && CanAccelerate()) {
        const float target = movementType == MovementType::Run ? sprintSpeed : runSpeed;
        // Equal speeds leave no range to measure, so t is 0 and the result is speed itself.
        // Otherwise t is the progress from speed to target: with 4, 8 and a smoothed 6 it is 0.5,
        // and a curve value of 0.5 gives 6.
        const float t = speed == target
                            ? 0.0f
                            : engine::Mathf::Clamp01(engine::Mathf::InverseLerp(speed, target, smoothCurrentSpeed));
        finalSmoothCurrentSpeed = speed + accelerationCurve.Evaluate(t) * (target - speed);
    } else {
        finalSmoothCurrentSpeed = smoothCurrentSpeed;
    }
    // Direction, from the previous frame's direction.
    smoothFinalMoveDirection +=
        (finalMoveDirection - smoothFinalMoveDirection) * engine::Mathf::Clamp01(dt * smoothFinalDirectionSpeed);
    // After the normalisation this is about 1 or exactly 0, so the smoothed copy acts as a fade in
    // and out of movement.
    inputVectorMagnitude = inputVector.Magnitude();
    smoothInputVectorMagnitude = engine::Mathf::Lerp(smoothInputVectorMagnitude, inputVectorMagnitude,
                                                     engine::Mathf::Clamp01(dt * smoothInputMagnitudeSpeed));
}

void FPControllerCore::DirectionStep() {
    const engine::Transform& body = GetTransform();
    // Not normalised again: while the smoothed input is still growing or fading, the direction is
    // shorter than 1 and slows the body with it.
    finalMoveDirection = body.GetForward() * smoothInputVector.y + body.GetRight() * smoothInputVector.x;
    movementDirection = finalMoveDirection;
}

// Later assignments win: crouching replaces a walk, run or sprint speed, and zooming replaces the
// crouch speed. At most one factor then applies, since the side factor needs y to be exactly 0:
// running at 4 with a backward factor of 0.5 gives 2, also when moving back diagonally.
void FPControllerCore::SpeedStep() {
    if (IsZero(inputVector)) {
        speed = 0.0f;
        return;
    }
    const bool boost = isSprint && CanAccelerate();
    if (movementType == MovementType::Walk) {
        speed = boost ? runSpeed : walkSpeed;
    } else {
        speed = isLightWalk ? walkSpeed : runSpeed;
        if (boost) speed = sprintSpeed;
    }
    if (isCrouched) speed = crouchSpeed;
    if (cameraControl.IsZooming()) speed = isCrouched ? crouchZoomSpeed : zoomSpeed;
    if (inputVector.y < 0.0f) speed *= backwardSpeedPercent;
    if (inputVector.x != 0.0f && inputVector.y == 0.0f) speed *= sideSpeedPercent;
}

bool FPControllerCore::CanAccelerate() const {
    // The thresholds are compared with the squared speed: a value of 9 asks for at least 3 m/s.
    const float threshold = movementType == MovementType::Walk ? runVelocityThreshold : sprintVelocityThreshold;
    if (threshold > GetVelocity().SqrMagnitude()) return false;
    if (isCrouched || cameraControl.IsZooming()) return false;
    return AccelerationAllowed(accelerationDirection, inputVector.x, inputVector.y);
}

// On the ground with no wall ahead the vector is replaced outright. In the air only x and z drift
// toward the target, and y is left to GravityAndJump.
void FPControllerCore::MoveVectorStep() {
    const engine::Vector3 target = smoothFinalMoveDirection * finalSmoothCurrentSpeed * smoothInputVectorMagnitude;
    const bool grounded = IsBodyGrounded();
    if (grounded && !hasWallObstacle) {
        // Adding the old y keeps the vertical speed set by the previous GravityAndJump for
        // controllers that ask for it.
        moveVector = KeepsVerticalSpeed() ? engine::Vector3(target.x, target.y + moveVector.y, target.z) : target;
    } else if (!grounded && airControl) {
        // Without input the rate is tiny, so a jump keeps nearly all its horizontal speed: at 0.02
        // s only 0.0002 of the gap closes per frame.
        const float rate = IsZero(inputVector) ? 0.01f : airControlPersent;
        const float t = engine::Mathf::Clamp01(rate * engine::Time::DeltaTime());
        moveVector.x = engine::Mathf::Lerp(moveVector.x, target.x, t);
        moveVector.z = engine::Mathf::Lerp(moveVector.z, target.z, t);
    }
}

void FPControllerCore::StateStep() {
    using S = ControllerState;
    if (!isGrounded) {
        // A plain assignment, which drops the other flags; those that may accompany InAir or Idle
        // are put back at the end.
        controllerState = S::InAir;
        if (StopClearsSprint()) isSprint = false;
    } else if (speed == 0.0f) {
        controllerState = S::Idle;
        if (StopClearsSprint()) isSprint = false;
    } else {
        controllerState = controllerState & ~(S::Idle | S::InAir);
        const float b = backwardSpeedPercent, s = sideSpeedPercent;
        const auto set = [this](S flag, bool on) {
            controllerState = on ? (controllerState | flag) : (controllerState & ~flag);
        };
        // Exact comparison works because SpeedStep forms speed from the same values and the same
        // products. A change to the speed rules there has to be mirrored in these lists, or the
        // flags no longer follow.
        const float v = speed;
        set(S::Walking, v == walkSpeed || v == walkSpeed * b || v == walkSpeed * s || v == crouchSpeed * s ||
                            v == crouchSpeed || v == crouchSpeed * b || v == zoomSpeed * s || v == zoomSpeed * b ||
                            v == zoomSpeed);
        set(S::Running, v == runSpeed || v == runSpeed * b || v == runSpeed * s);
        set(S::Sprinting, (v == sprintSpeed && CanAccelerate()) || v == sprintSpeed * b || v == sprintSpeed * s);
    }
    const auto follow = [this](S flag, bool on) {
        controllerState = on ? (controllerState | flag) : (controllerState & ~flag);
    };
    // Set after the branches because the assignments above wipe them: standing still while
    // crouched gives 1 + 64 = 65.
    follow(S::Crouched, isCrouched);
    follow(S::Jumped, isJumped);
    follow(S::Zooming, cameraControl.IsZooming());
}

// y is assigned while x and z are added to, so an earlier fall does not weaken the jump and the
// run-up is kept. Force 5 along (0, 1, 0) gives y = 5 and leaves x and z as they were. The event
// comes last, so handlers run with the jump already in the vector.
void FPControllerCore::ApplyJump() {
    if (!storedSaveVelocity) moveVector = engine::Vector3::Zero();
    moveVector.y = storedJumpForce * storedJumpDirection.y;
    moveVector.x += storedJumpDirection.x * storedJumpForce;
    moveVector.z += storedJumpDirection.z * storedJumpForce;
    OnJumpCallback.Raise();
}

// Compares with the flag of the previous frame, so at most one of the two events fires per frame.
// Ground changes that cancel out between two frames go unreported.
void FPControllerCore::GroundedEvents() {
    if (previouslyGrounded && !isGrounded) OnBecomeAirCallback.Raise();
    if (!previouslyGrounded && isGrounded) OnGroundedCallback.Raise();
    previouslyGrounded = isGrounded;
}

// Goes through the transform, so the body's rotation and scale count as well as its position.
engine::Vector3 FPControllerCore::CapsuleWorldCenter() const {
    return GetTransform().TransformPoint(GetCapsuleCenter());
}

// The ray starts at the capsule's centre, so the radius is added to the range: 0.3 + 0.2 gives a
// ray of 0.5 that reaches 0.2 past the capsule's side.
void FPControllerCore::ProbeWall() {
    // A body that has never moved has no direction to probe along: nothing blocks it.
    hasWallObstacle = finalMoveDirection.SqrMagnitude() >= kZeroInput &&
                      engine::Physics::Raycast(
                          CapsuleWorldCenter(), finalMoveDirection.Normalized(), wallCheckRange + GetCapsuleRadius(),
                          static_cast<std::uint32_t>(wallCullingLayer), engine::QueryTriggerInteraction::Ignore)
                          .has_value();
}

// Judged by the input, not the velocity: a body that slides without input does not count as
// moving.
bool FPControllerCore::IsMoving() const {
    return isGrounded && !IsZero(inputVector) && !hasWallObstacle;
}

void FPControllerCore::MakeJump(float force) {
    MakeJump(force, GetTransform().GetUp());
}

void FPControllerCore::MakeJump(float force, const engine::Vector3& direction) {
    MakeJump(force, direction, true);
}

void FPControllerCore::MakeJump(float force, const engine::Vector3& direction, bool saveVelocity) {
    // Only stores the request; GravityAndJump carries it out. A second call before then replaces
    // the first.
    storedJumpForce = force;
    storedJumpDirection = direction;
    storedSaveVelocity = saveVelocity;
    isJumped = true;
    if (becomeInAirState == 0) becomeInAirState = 1;
}

bool FPControllerCore::HasState(ControllerState value) const {
    // Asking for Disabled (0) gives false whatever the state, while All gives true as soon as one
    // flag is set.
    return (controllerState & value) != ControllerState::Disabled;
}

// With jumpInAir and a jumpCount of 2, presses at counts 0 and 1 pass and a third is refused until
// landing resets the count.
void FPControllerCore::OnJumpAction(const engine::InputAction::CallbackContext& context) {
    if (context.phase != engine::InputActionPhase::Performed || isCrouched) return;
    bool allowed = jumpInAir ? storedJumpCount < jumpCount : isGrounded;
    bool grace = false;
    // Lets a jump still count shortly after a fall began: with a window of 0.2 s and a fall at
    // 10.0, a press at 10.15 passes and one at 10.25 does not. Scaled time is used, so slow motion
    // stretches the window.
    if (!allowed && becomeInAirState == 2 && jumpIndulgenceTime > 0.0f &&
        engine::Time::ScaledTime() - storedJumpIndulgenceTime <= jumpIndulgenceTime)
        allowed = grace = true;
    if (!allowed) return;
    MakeJump(jumpForce);
    ++storedJumpCount;
    // The grace period gives one jump: once used, the body counts as airborne by a jump, so a second press in the
    // same window is refused instead of jumping again in mid-air.
    if (grace) becomeInAirState = 1;
}

void FPControllerCore::OnCrouchAction(const engine::InputAction::CallbackContext& context) {
    const bool performed = context.phase == engine::InputActionPhase::Performed;
    // With Hold, a phase other than Performed stands the body up; with Trigger such phases are
    // ignored, so a release does not toggle back.
    if (crouchActionType == InputHandleType::Hold)
        Crouch(performed);
    else if (performed)
        Crouch(!isCrouched);
}

void FPControllerCore::OnSprintAction(const engine::InputAction::CallbackContext& context) {
    if (context.phase == engine::InputActionPhase::Performed) {
        isSprint = true;
        // Crouching rules out a boost in CanAccelerate, so a sprint press also stands the body up.
        Crouch(false);
    } else {
        isSprint = false;
    }
}

void FPControllerCore::OnLightWalkAction(const engine::InputAction::CallbackContext& context) {
    isLightWalk = context.phase == engine::InputActionPhase::Performed;
}

void FPControllerCore::Crouch(bool crouch) {
    // The coroutine object is created in Awake; a call before that is ignored.
    if (!crouchCoroutineObject) return;
    crouchCoroutineObject->Start([this](bool c) { return CrouchRoutine(c); }, crouch, true);
}

engine::Routine FPControllerCore::CrouchRoutine(bool crouch) {
    // Set before the blend begins, so speed, state and jump permission change at once while the
    // shape follows.
    isCrouched = crouch;
    float t = 0.0f;
    // A duration of 0 or less snaps in one step instead of dividing by zero.
    const float rate = crouchDuration > 0.0f ? 1.0f / crouchDuration : 100.0f;
    const float targetHeight = crouch ? crouchControllerHeight : defaultControllerHeight;
    const engine::Vector3 targetCenter = crouch ? crouchControllerCenter : defaultControllerCenter;
    const float targetCamera = crouch ? crouchCameraHeight : defaultCameraHeight;
    engine::Handle<engine::Transform> hinge = cameraControl.GetHinge();
    // Read once: x and z keep these values for the whole blend and are written back each frame,
    // and only y changes.
    engine::Vector3 working = hinge ? hinge->GetLocalPosition() : engine::Vector3::Zero();
    while (t < 1.0f) {
        // A duration of 0.5 gives a rate of 2, so at 0.02 s per frame t grows by 0.04 and the
        // blend takes about 25 frames.
        t += engine::Time::DeltaTime() * rate;
        const float c = crouchCurve.Evaluate(t);
        const engine::Vector3 center = GetCapsuleCenter();
        // Blends from the current shape, not the starting one: a gap of 0.9 at c = 0.5 shrinks to
        // 0.45, and the next frame works on that rest. A blend begun halfway through another
        // therefore starts without a jump, and a curve that ends at 1 lands on the target.
        SetCapsuleShape(engine::Mathf::Lerp(GetCapsuleHeight(), targetHeight, c),
                        center + (targetCenter - center) * engine::Mathf::Clamp01(c));
        working.y = engine::Mathf::Lerp(working.y, targetCamera, c);
        // Resolved anew each frame, because the hinge may disappear while the routine waits.
        if (engine::Transform* h = hinge.Get()) h->SetLocalPosition(working);
        if (t < 1.0f) co_await engine::NextFrame();
    }
}

void FPControllerCore::ExcludeCullingLayers(std::span<const std::string_view> excludeLayers) {
    using CoreModules::VeloranExtension;
    for (const std::string_view name : excludeLayers) {
        const int layer = CoreModules::LayerTable::NameToLayer(name);
        // An unknown layer name yields a negative index and is skipped, leaving the masks
        // unchanged.
        if (layer < 0) continue;
        groundCullingLayer = VeloranExtension::ExcludeLayer(groundCullingLayer, layer);
        roofCullingLayer = VeloranExtension::ExcludeLayer(roofCullingLayer, layer);
        wallCullingLayer = VeloranExtension::ExcludeLayer(wallCullingLayer, layer);
    }
}

// Lists the settings only. The crouched and standing shapes are left out because Start derives
// them from the capsule and crouchHeightPercent.
void FPControllerCore::RegisterType() {
    auto t = TESS_REGISTER_TYPE(FPControllerCore, Controller, VeloranFPSRuntime::SystemModules::ControllerModules);
    TESS_FIELD(t, movementType);
    TESS_FIELD(t, walkSpeed);
    TESS_FIELD(t, runSpeed);
    TESS_FIELD(t, sprintSpeed);
    TESS_FIELD(t, crouchSpeed);
    TESS_FIELD(t, zoomSpeed);
    TESS_FIELD(t, crouchZoomSpeed);
    TESS_FIELD(t, backwardSpeedPercent);
    TESS_FIELD(t, sideSpeedPercent);
    TESS_FIELD(t, jumpForce);
    TESS_FIELD(t, jumpIndulgenceTime);
    TESS_FIELD(t, jumpInAir);
    TESS_FIELD(t, jumpCount);
    TESS_FIELD(t, airControl);
    TESS_FIELD(t, airControlPersent);
    TESS_FIELD(t, accelerationDirection);
    TESS_FIELD(t, runVelocityThreshold);
    TESS_FIELD(t, sprintVelocityThreshold);
    TESS_FIELD(t, accelerationCurve);
    TESS_FIELD(t, crouchActionType);
    TESS_FIELD(t, crouchHeightPercent);
    TESS_FIELD(t, crouchDuration);
    TESS_FIELD(t, crouchCurve);
    TESS_FIELD(t, gravityMultiplier);
    TESS_FIELD(t, groundCullingLayer);
    TESS_FIELD(t, roofCullingLayer);
    TESS_FIELD(t, roofCheckRadius);
    TESS_FIELD(t, wallCullingLayer);
    TESS_FIELD(t, wallCheckRange);
    TESS_FIELD(t, smoothInputSpeed);
    TESS_FIELD(t, smoothVelocitySpeed);
    TESS_FIELD(t, smoothFinalDirectionSpeed);
    TESS_FIELD(t, smoothInputMagnitudeSpeed);
    TESS_FIELD(t, cameraControl);
}

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
