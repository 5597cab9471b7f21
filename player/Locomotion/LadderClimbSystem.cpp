/*
 * Finds a ladder in front of the character, runs the climb and ends it. In each Update,
 * LadderClimbDriver either calls CheckLadder or, during a climb, moves the body and asks
 * IsJumpDown whether to stop. StartClimb saves the camera settings, replaces them and switches the
 * controller to Custom locomotion; StopClimb undoes this. isClimbing selects the branch, while
 * isRecentlyClimbed and checkGrounded keep a climb from restarting or ending too early. Awake has
 * to find the controller first, as nothing starts without it.
 */
#include "player/Locomotion/LadderClimbSystem.h"

#include "player/Controller/FPCharacterController.h"
#include "player/Locomotion/InteractiveLadder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

namespace {
constexpr float kNearTop = 0.5f; ///< metres from the stored target at which a climb ends
}

void LadderClimbSystem::Awake() {
    controller = GetComponent<FPCharacterController>();
    if (FPCharacterController* c = controller.Get()) {
        cameraControl = &c->GetFPCameraControl();
        // CalculateDirection measures the climber's gap to the ladder from this controller, so the
        // locomotion should be set before Awake runs.
        if (ladderClimbLocomotion) ladderClimbLocomotion->Initialize(*c);
    }
}

FPCharacterController* LadderClimbSystem::GetController() const {
    return controller.Get();
}

void LadderClimbSystem::CheckLadder() {
    FPCharacterController* c = controller.Get();
    // Only forward input can grab a ladder; standing beside one or backing into it does nothing.
    if (!c || isClimbing || c->GetVerticalInput() <= 0.0f) return;
    const engine::CharacterController* capsule = c->GetCharacterController();
    if (!capsule) return;
    // Adding the capsule's radius makes ladderCheckRange count from its side instead of its
    // middle: a range of 0.5 with a radius of 0.3 casts 0.8. Triggers are ignored, so a ladder
    // needs a solid collider on a layer in cullingLayer.
    const auto hit =
        engine::Physics::SphereCast(GetTransform().GetPosition() + capsule->center, ladderCheckRadius,
                                    GetTransform().GetForward(), ladderCheckRange + capsule->radius,
                                    static_cast<std::uint32_t>(cullingLayer), engine::QueryTriggerInteraction::Ignore);
    if (!hit) {
        // The block set by StopClimb lifts only when a cast made with forward input hits nothing
        // at all. Until then the ladder just left, or a wall beside it, prevents a new climb.
        isRecentlyClimbed = false;
        return;
    }
    InteractiveLadder* ladder = hit->collider ? hit->collider->GetComponent<InteractiveLadder>() : nullptr;
    if (ladder && !isRecentlyClimbed) StartClimb(*ladder, hit->collider.Get());
}

void LadderClimbSystem::StartClimb(InteractiveLadder& interactiveLadder, engine::Collider* ladderCollider) {
    FPCharacterController* c = controller.Get();
    if (!c) return;
    // Has to precede the camera changes below, or StopClimb would bring back the climbing values
    // instead of the player's own.
    SaveCameraSettings();
    // The yaw the ladder faces: looking along its backward direction, turned by its rotation offset.
    const engine::Transform& ladderTransform = interactiveLadder.GetTransform();
    const engine::Quaternion facing = engine::Quaternion::LookRotation(-ladderTransform.GetForward()) *
                                      engine::Quaternion::Euler(interactiveLadder.rotationOffset);
    const float yaw = facing.EulerAngles().y;
    // The limits are relative to the ladder: one facing +z without a rotation offset gives a yaw
    // of 180, so limits of -60 and 60 are stored as 120 and 240.
    storedClampCameraHorizontalRotation = {yaw + clampCameraHorizontalRotation.x,
                                           yaw + clampCameraHorizontalRotation.y};
    c->SetLocomotionType(Controller::LocomotionType::Custom);
    if (ladderClimbLocomotion) ladderClimbLocomotion->SetLadder(&interactiveLadder, ladderCollider);
    if (cameraControl) {
        cameraControl->SetSensitivity(cameraSensitivity);
        cameraControl->SetVerticalRotationLimits(clampCameraVerticalRotation);
    }
    // Needs the collider handed over by SetLadder above. The point is taken once and stays fixed
    // for the whole climb.
    storedTargetPosition =
        ladderClimbLocomotion ? ladderClimbLocomotion->GetTargetPosition() : GetTransform().GetPosition();
    isClimbing = true;
    // A climb usually begins on the ground, so the ground test stays off until CheckGroundHandler
    // has seen the climber leave it; otherwise the climb would end at once.
    checkGrounded = false;
}

// Expects a StartClimb before it, because it restores the camera values saved there.
void LadderClimbSystem::StopClimb() {
    LoadCameraSettings();
    ResetLocomotion();
    isClimbing = false;
    isRecentlyClimbed = true;
}

void LadderClimbSystem::ResetLocomotion() {
    if (FPCharacterController* c = controller.Get()) c->SetLocomotionType(Controller::LocomotionType::Movement);
}

// Answers whether the climb should end, not just whether jump was pressed: a jump press, a return
// to the ground or closeness to the target will do, and without a climb the answer is true.
bool LadderClimbSystem::IsJumpDown() const {
    if (!isClimbing) return true;
    engine::Engine* engine = engine::Engine::Current();
    if (engine && engine->GetService<engine::TouchControls>().GetButtonDown("Jump")) return true;
    const FPCharacterController* c = controller.Get();
    // The capsule's collider is off during a climb, so its own grounded flag is stale: the controller's ground ray
    // (still cast in every physics step) tells whether the climber is back on the ground.
    if (checkGrounded && c && c->IsGrounded()) return true;
    // A distance in all three axes: 0.3 m below and 0.3 m aside is about 0.42 and ends the climb,
    // while 0.4 m and 0.4 m is about 0.57 and does not.
    return engine::Vector3::Distance(GetTransform().GetPosition(), storedTargetPosition) <= kNearTop;
}

void LadderClimbSystem::CheckGroundHandler() {
    const FPCharacterController* c = controller.Get();
    if (isClimbing && c && !c->IsGrounded()) checkGrounded = true;
}

void LadderClimbSystem::SaveCameraSettings() {
    if (!cameraControl) return;
    storedSensitivity = cameraControl->GetSensitivity();
    storedVerticalLimits = cameraControl->GetVerticalRotationLimits();
}

void LadderClimbSystem::LoadCameraSettings() {
    if (!cameraControl) return;
    cameraControl->SetSensitivity(storedSensitivity);
    cameraControl->SetVerticalRotationLimits(storedVerticalLimits);
}

void LadderClimbSystem::RegisterType() {
    auto t =
        TESS_REGISTER_TYPE(LadderClimbSystem, engine::Behaviour, VeloranFPSRuntime::SystemModules::ControllerModules);
    // Settings only; the saved camera values and the climb flags are run-time state and stay out.
    TESS_FIELD(t, ladderClimbLocomotion);
    TESS_FIELD(t, ladderCheckRange);
    TESS_FIELD(t, ladderCheckRadius);
    TESS_FIELD(t, cullingLayer);
    TESS_FIELD(t, cameraSensitivity);
    TESS_FIELD(t, clampCameraVerticalRotation);
    TESS_FIELD(t, clampCameraHorizontalRotation);
    TESS_FIELD(t, hideOnLadder);
    TESS_FIELD(t, getBackOnStop);
    TESS_FIELD(t, clampHorizontalRotation);
}

void LadderClimbDriver::Update() {
    LadderClimbSystem* ladder = GetComponent<LadderClimbSystem>();
    if (!ladder) return;
    FPCharacterController* c = ladder->GetController();
    if (!c) return;
    if (!ladder->IsClimbing()) {
        // A climb started here takes its first step in the next Update.
        ladder->CheckLadder();
        return;
    }
    if (LadderClimbLocomotion* climb = ladder->GetLadderClimbLocomotion()) {
        // Frame time turns the speed into a distance: full input at 1.25 m/s over 0.02 s climbs
        // 0.025 m.
        const engine::Vector3 step =
            climb->CalculateDirection(c->GetMovementInput()) * climb->CalculateSpeed() * engine::Time::DeltaTime();
        GetTransform().SetPosition(GetTransform().GetPosition() + step);
    }
    // Both checks follow the move, so a step that comes near enough to the target ends the climb
    // in the same frame.
    ladder->CheckGroundHandler();
    if (ladder->IsJumpDown()) ladder->StopClimb();
}

void LadderClimbDriver::RegisterType() {
    TESS_REGISTER_TYPE(LadderClimbDriver, engine::Behaviour, VeloranFPSRuntime::SystemModules::ControllerModules);
}

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
