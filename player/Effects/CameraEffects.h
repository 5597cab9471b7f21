#pragma once
// The camera effects of the first-person view: a head bob while walking, a dip and tilt on hard landings, a roll
// while strafing, and a wider field of view while sprinting. The bob and the sway are endless routines on the
// controller (they end with its object's deactivation and are not restarted); the landing and the sprint view
// answer the controller's events.

#include "player/Camera/FieldOfViewSettings.h"
#include "player/Effects/CameraEffect.h"
#include "player/Effects/HeadBobSettings.h"

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Routine.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector2.h"

#include <memory>

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

class CameraHeadBobEffect : public CameraHingeEffect {
public:
    /// Designer-set: the shared bob shape.
    engine::Handle<HeadBobSettings> settings;

    void Initialization(Controller& controller, FPCameraControl& cameraControl) override;
    HeadBobSettings* GetSettings() const { return settings.Get(); }
    void SetSettings(HeadBobSettings* value) { settings = value; }

    static void RegisterType();

private:
    engine::Routine BobRoutine();
    void Step();
    Controller* controller = nullptr;
    float xPositionScroll = 0.0f, yPositionScroll = 0.0f, zPositionScroll = 0.0f;
    float xRotationScroll = 0.0f, yRotationScroll = 0.0f, zRotationScroll = 0.0f;
};

class CameraLandingEffect : public CameraHingeEffect {
public:
    /// Vertical landing speeds at or above this (m/s, negative down) give no dip.
    static constexpr float kLandingSpeed = -4.3f;

    engine::Vector2 amountLimit{0.1f, 0.35f};       ///< minimum and maximum dip, metres
    float amountPersent = 0.5f;                     ///< dip per m/s of landing speed
    float angle = 2.5f;                             ///< tilt in degrees at full curve value
    float duration = 0.35f;                         ///< seconds of the dip; <= 0 snaps
    engine::AnimationCurve curve = DefaultCurve();  ///< dip shape for side offsets 1 and -1
    engine::AnimationCurve curve2 = DefaultCurve(); ///< dip shape for the other offsets
    float positionXOffset = 1.0f;                   ///< the side offset of the current landing (1, -1, 2 or 0)
    bool randomOnce = true;                         ///< a new side offset is drawn at the next landing

    /// Keys (0, 0), (0.2, -1), (1, 0), flat.
    static engine::AnimationCurve DefaultCurve();

    void Initialization(Controller& controller, FPCameraControl& cameraControl) override;
    /// The handler of OnGroundedCallback.
    void OnGrounded();
    /// Whether a landing routine runs.
    bool IsLanding() const { return coroutineObject && coroutineObject->IsProcessing(); }

    static void RegisterType();

private:
    engine::Routine LandingRoutine(float amount);
    Controller* controller = nullptr;
    const engine::AnimationCurve* currentAnimationCurve = nullptr;
    std::unique_ptr<CoreModules::Coroutines::CoroutineObject<float>> coroutineObject;
};

class CameraSideSwayEffect : public CameraHingeEffect {
public:
    float maxAngle = 2.0f;   ///< degrees of roll
    float swaySpeed = 3.0f;  ///< rate toward the roll
    float resetSpeed = 5.0f; ///< rate back to level

    void Initialization(Controller& controller, FPCameraControl& cameraControl) override;
    float GetSwayAmount() const { return maxAngle; }
    void SetSwayAmount(float value) { maxAngle = value; }
    float GetSwaySpeed() const { return swaySpeed; }
    void SetSwaySpeed(float value) { swaySpeed = value; }
    float GetReturnSpeed() const { return resetSpeed; }
    void SetReturnSpeed(float value) { resetSpeed = value; }

    static void RegisterType();

private:
    engine::Routine SwayRoutine();
    Controller* controller = nullptr;
};

class SprintFOVEffect : public CameraEffect {
public:
    FieldOfViewSettings sprintFOV{90.0f, 0.5f, engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)};

    void Initialization(Controller& controller, FPCameraControl& cameraControl) override;
    /// The handler of OnMoveCallback.
    void OnMove();
    bool IsSprintFOV() const { return isSprintFOV; }

    static void RegisterType();

private:
    Controller* controller = nullptr;
    FPCameraControl* cameraControl = nullptr;
    bool isSprintFOV = false;
};

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
