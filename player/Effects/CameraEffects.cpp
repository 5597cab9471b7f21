/*
 * Moves the camera's hinges and its field of view in answer to what the controller does.
 * Initialization stores the controller and then either starts a per-frame routine (bob, sway) or
 * subscribes to an event (landing, sprint view); it has to come first, because the later steps use
 * the stored pointers without a null check. Hinge effects look their hinge up again for each step
 * and skip the write when there is none. The bob and the sway ease from the hinge's current pose,
 * whereas the landing writes its pose outright, so effects sharing one hinge would disturb each
 * other.
 */
#include "player/Effects/CameraEffects.h"

#include "player/Camera/FPCameraControl.h"
#include "player/Controller/Controller.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

using engine::Mathf::Clamp01;

// ---------------------------------------------------------------- head bob

void CameraHeadBobEffect::Initialization(Controller& owner, FPCameraControl&) {
    // Stored before the routine starts, since Step dereferences it.
    controller = &owner;
    owner.StartRoutine(BobRoutine());
}

engine::Routine CameraHeadBobEffect::BobRoutine() {
    for (;;) {
        Step();
        co_await engine::NextFrame();
    }
}

// Advances the wave positions by one frame and moves the hinge part of the way toward the pose
// they give. When the player stands still or the state has no multiplier, it returns early: the
// hinge and the scrolls keep their values, and the bob later resumes at the same phase.
void CameraHeadBobEffect::Step() {
    const HeadBobSettings* s = settings.Get();
    engine::Transform* h = hinge.Get();
    HeadBobSettings::Multiplier m;
    if (!s || !h || !controller->IsMoving() || !s->TryGetMultiplier(controller->GetState(), m)) return;
    const engine::Vector2 input = controller->GetMovementInput();
    float k = 1.0f;
    // Only a full backward push or a pure sideways one is scaled by its speed share; an input of
    // (0.7, -0.7) matches neither test and keeps k at 1.
    if (input.y == -1.0f)
        k = controller->GetBackwardSpeedPerсent();
    else if (input.x != 0.0f && input.y == 0.0f)
        k = controller->GetSideSpeedPerсent();
    const float dt = engine::Time::DeltaTime();
    const float scale = m.amplitude * k;
    // The share of the remaining distance covered this frame: speed 10 and a 0.02 s frame give
    // 0.2. The clamp keeps a long frame from overshooting the target.
    const float follow = Clamp01(s->speed * dt);
    // Position and rotation have scrolls of their own, and those of a disabled half stand still.
    // At the default y frequency of 4, a multiplier of 1 and a 0.02 s frame, yPositionScroll grows
    // by 0.08.
    if (s->positionBobEnabled) {
        xPositionScroll += m.frequency * dt * s->xPositionFrequency;
        yPositionScroll += m.frequency * dt * s->yPositionFrequency;
        zPositionScroll += m.frequency * dt * s->zPositionFrequency;
        const engine::Vector3 target(s->xPositionCurve.Evaluate(xPositionScroll) * s->xPositionAmplitude * scale,
                                     s->yPositionCurve.Evaluate(yPositionScroll) * s->yPositionAmplitude * scale,
                                     s->zPositionCurve.Evaluate(zPositionScroll) * s->zPositionAmplitude * scale);
        const engine::Vector3 current = h->GetLocalPosition();
        h->SetLocalPosition(current + (target - current) * follow);
    }
    if (s->rotationBobEnabled) {
        xRotationScroll += m.frequency * dt * s->xRotationFrequency;
        yRotationScroll += m.frequency * dt * s->yRotationFrequency;
        zRotationScroll += m.frequency * dt * s->zRotationFrequency;
        const engine::Quaternion target =
            engine::Quaternion::Euler(s->xRotationCurve.Evaluate(xRotationScroll) * s->xRotationAmplitude * scale,
                                      s->yRotationCurve.Evaluate(yRotationScroll) * s->yRotationAmplitude * scale,
                                      s->zRotationCurve.Evaluate(zRotationScroll) * s->zRotationAmplitude * scale);
        h->SetLocalRotation(engine::Quaternion::Slerp(h->GetLocalRotation(), target, follow));
    }
}

void CameraHeadBobEffect::RegisterType() {
    auto t =
        TESS_REGISTER_TYPE(CameraHeadBobEffect, CameraHingeEffect, VeloranFPSRuntime::SystemModules::ControllerModules);
    // The scrolls are not registered, so a new effect begins its waves at 0.
    TESS_FIELD(t, settings);
}

// ---------------------------------------------------------------- landing

engine::AnimationCurve CameraLandingEffect::DefaultCurve() {
    // The lowest point lies a fifth of the way in, which is 0.07 s at the default duration of 0.35
    // s.
    return engine::AnimationCurve{{0.0f, 0.0f}, {0.2f, -1.0f}, {1.0f, 0.0f}};
}

void CameraLandingEffect::Initialization(Controller& owner, FPCameraControl&) {
    controller = &owner;
    // Created before the subscription below, because OnGrounded calls it unchecked. The handler
    // captures this, so the effect must live as long as the subscription.
    coroutineObject = std::make_unique<CoreModules::Coroutines::CoroutineObject<float>>(owner);
    owner.OnGroundedCallback.Add(owner, [this] { OnGrounded(); });
}

void CameraLandingEffect::OnGrounded() {
    // Falling is negative: -5 passes the limit of -4.3 and is handed on as 5, while -4 starts
    // nothing.
    const float v = controller->GetVelocity().y;
    if (v < kLandingSpeed)
        coroutineObject->Start([this](float amount) { return LandingRoutine(amount); }, engine::Mathf::Abs(v), true);
}

// Plays one dip: it sizes it from the landing speed, picks a side offset with its curve, then
// writes the hinge once per frame until t reaches 1. The short wait at the end decides when the
// next landing may draw a new side.
engine::Routine CameraLandingEffect::LandingRoutine(float amount) {
    // A duration of 0 or less lands on the curve's end in the first step instead of dividing by zero.
    const float rate = duration > 0.0f ? 1.0f / duration : 0.0f;
    // With the defaults, a landing at 5 m/s gives 2.5, which is cut to the maximum of 0.35.
    const float dip = engine::Mathf::Clamp(amount * amountPersent, amountLimit.x, amountLimit.y);
    // The null test covers the first landing when randomOnce was loaded as false: without a curve
    // the loop below would dereference nullptr.
    if (randomOnce || !currentAnimationCurve) {
        const int r = engine::Random::Range(0, 10);
        // Draws of 0 and 1 give 1, 2 and 3 give -1, 4 and 5 give 2, and the rest give 0.
        positionXOffset = r < 2 ? 1.0f : r < 4 ? -1.0f : r < 6 ? 2.0f : 0.0f;
        randomOnce = false;
        currentAnimationCurve = (positionXOffset == 1.0f || positionXOffset == -1.0f) ? &curve : &curve2;
    }
    float t = 0.0f;
    while (t < 1.0f) {
        // t advances before the curve is read, so the last step may evaluate slightly past 1, and
        // the hinge stays at the pose found there.
        t = rate > 0.0f ? t + engine::Time::DeltaTime() * rate : 1.0f;
        const float c = currentAnimationCurve->Evaluate(t);
        const float d = c * dip;
        // At the bottom of a 0.35 dip d is -0.35, so x is -0.07 for offset 1, 0.105 for offset 2
        // and 0 for offset 0.
        const float x = (positionXOffset == 1.0f || positionXOffset == -1.0f) ? 0.2f * d
                        : positionXOffset == 2.0f                             ? -0.3f * d
                                                                              : 0.0f;
        if (engine::Transform* h = hinge.Get()) {
            h->SetLocalPosition(engine::Vector3(x, d, 0.0f));
            // The tilt follows the curve alone and not the landing speed: c of -1 gives the full
            // 2.5 degrees on x and z at the default angle.
            h->SetLocalEulerAngles(engine::Vector3(-c * angle, 0.0f, -c * angle));
        }
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(0.1f);
    // If the routine is stopped before this line, the flag stays false and the next landing reuses
    // the same offset and curve.
    randomOnce = true;
}

void CameraLandingEffect::RegisterType() {
    auto t =
        TESS_REGISTER_TYPE(CameraLandingEffect, CameraHingeEffect, VeloranFPSRuntime::SystemModules::ControllerModules);
    TESS_FIELD(t, amountLimit);
    TESS_FIELD(t, amountPersent);
    TESS_FIELD(t, angle);
    TESS_FIELD(t, duration);
    TESS_FIELD(t, curve);
    TESS_FIELD(t, curve2);
    TESS_FIELD(t, positionXOffset);
    TESS_FIELD(t, randomOnce);
}

// ---------------------------------------------------------------- side sway

void CameraSideSwayEffect::Initialization(Controller& owner, FPCameraControl&) {
    controller = &owner;
    owner.StartRoutine(SwayRoutine());
}

// Eases the roll toward a fixed angle while there is sideways input and back to level otherwise.
engine::Routine CameraSideSwayEffect::SwayRoutine() {
    for (;;) {
        if (engine::Transform* h = hinge.Get()) {
            const float x = controller->GetMovementInput().x;
            const float dt = engine::Time::DeltaTime();
            const engine::Quaternion current = h->GetLocalRotation();
            if (x != 0.0f) {
                const engine::Vector3 euler = h->GetLocalEulerAngles();
                // Only the sign of x counts: 0.3 and 1 both aim at -2 degrees by default. The
                // target keeps the hinge's present pitch and yaw, so this branch changes the roll
                // only.
                const float roll = -(engine::Mathf::Sign(x) * maxAngle);
                h->SetLocalRotation(engine::Quaternion::Slerp(
                    current, engine::Quaternion::Euler(euler.x, euler.y, roll), Clamp01(swaySpeed * dt)));
            } else {
                // The target is the identity rotation, so pitch and yaw return to zero along with
                // the roll.
                h->SetLocalRotation(
                    engine::Quaternion::Slerp(current, engine::Quaternion::Identity(), Clamp01(resetSpeed * dt)));
            }
        }
        co_await engine::NextFrame();
    }
}

void CameraSideSwayEffect::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CameraSideSwayEffect, CameraHingeEffect,
                                VeloranFPSRuntime::SystemModules::ControllerModules);
    TESS_FIELD(t, maxAngle);
    TESS_FIELD(t, swaySpeed);
    TESS_FIELD(t, resetSpeed);
}

// ---------------------------------------------------------------- sprint field of view

void SprintFOVEffect::Initialization(Controller& owner, FPCameraControl& camera) {
    controller = &owner;
    cameraControl = &camera;
    owner.OnMoveCallback.Add(owner, [this](engine::Vector3) { OnMove(); });
}

// isSprintFOV records which view was requested last, so ChangeFieldOfView is called once per
// change and not on each move event. The return to the default view also waits for a move event
// that finds the sprint over.
void SprintFOVEffect::OnMove() {
    const bool sprinting = controller->HasState(ControllerState::Sprinting);
    if (sprinting && !isSprintFOV) {
        cameraControl->ChangeFieldOfView(&sprintFOV, true);
        isSprintFOV = true;
    } else if (isSprintFOV && !sprinting) {
        cameraControl->ChangeFieldOfView(&cameraControl->defaultFOVSettings, true);
        isSprintFOV = false;
    }
}

void SprintFOVEffect::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SprintFOVEffect, CameraEffect, VeloranFPSRuntime::SystemModules::ControllerModules);
    TESS_FIELD(t, sprintFOV);
}

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
