#pragma once
// The first-person camera control: touch drags on the right half of the screen (or the mouse axes) turn the body
// (yaw, a per-frame increment) and pitch the hinge (an absolute angle, limited), with smoothing; aim zoom changes the
// field of view and fades a vignette, with start and stop events and a veto; recoil kicks add one-shot rotations;
// it switches the grayscale look of the main and ragdoll cameras, runs its camera effects and hands the player's
// health to the level.
//
// Look touches are followed by finger id: the finger that went down on the right half is the look finger until it
// ends, other fingers (the movement stick) never change the look input, and with no look finger the input is zero.

#include "player/Camera/CameraControl.h"
#include "player/Camera/FieldOfViewSettings.h"
#include "player/Controller/ControllerTypes.h"
#include "player/Health/HealthInterfaces.h"

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Handle.h"
#include "platform/input/InputAction.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Behaviour;
class Camera;
class Image;
class PostProcessVolume;
class Transform;
} // namespace engine

namespace VeloranFPSRuntime::SystemModules {
class InputReceiver;
}

namespace VeloranFPSRuntime::SystemModules::ControllerModules {
class CameraEffect;
}

namespace VeloranFPSRuntime {

class FPCameraControl : public SystemModules::ControllerModules::CameraControl,
                        public SystemModules::HealthModules::IGrayscaleCamera {
public:
    using InputHandleType = SystemModules::ControllerModules::InputHandleType;
    using FieldOfViewSettings = SystemModules::FieldOfViewSettings;

    /// Vignette alpha while zoomed, and the seconds a vignette fade takes.
    static constexpr float kVignetteAlpha = 0.85f;
    static constexpr float kVignetteFade = 0.3f;

    // Designer-set.
    engine::Handle<engine::Camera> camera;        ///< the main first-person camera
    engine::Handle<engine::Camera> ragDollCamera; ///< the camera used while the player's ragdoll is shown
    engine::Handle<engine::Transform> hinge;      ///< the pivot that pitches (a child of the body)
    engine::Handle<engine::Image> ZoomVignatEffectImage;
    engine::Vector2 sensitivity{175.0f, 175.0f};           ///< degrees per unit of input per second (x yaw, y pitch)
    engine::Vector2 rotationSmooth{20.0f, 20.0f};          ///< smoothing rates per second (x yaw, y pitch)
    engine::Vector2 verticalRotationLimits{-90.0f, 90.0f}; ///< pitch limits in degrees (minimum, maximum)
    bool clampVerticalRotation = true;
    std::vector<std::unique_ptr<SystemModules::ControllerModules::CameraEffect>> customEffects;
    InputHandleType zoomHandleType = InputHandleType::Hold;
    FieldOfViewSettings zoomSettings{50.0f, 0.25f, engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)};
    FieldOfViewSettings defaultFOVSettings{75.0f, 0.25f, engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)};
    /// Read the mouse axes instead of touches.
    bool MouseLook = false;
    /// The player's health component, handed to the level.
    engine::Handle<engine::Behaviour> fpHealth;

    /// Takes half the screen width.
    FPCameraControl();
    ~FPCameraControl() override;

    /// Stores the controller, takes the input receiver, makes the field-of-view routine handle (owned by the
    /// controller), initialises the effects in order, hands the health to the level and finds the grayscale looks.
    void Initialize(SystemModules::ControllerModules::Controller& controller) override;
    /// The look step: input, fire-button zoom, rotation, clamp, quaternion, smoothing, apply.
    void Update() override;
    /// Raises OnStartZoomCallback unless zooming; zooms the view (forced) and fades the vignette in.
    void ZoomIn() override;
    /// Raises OnStopZoomCallback when zooming; clears the zoom mark (not the player's choice) and zooms back out.
    void ZoomOut() override;
    bool IsZooming() const override { return isZooming; }
    bool IsAlreadyZooming() const { return alreadyZoom; }
    void SetPreviousCameraState() override;

    /// The controller runs these when it is enabled and disabled: they subscribe and remove the zoom action.
    virtual void OnEnable_Internal() { RegisterInputActions(); }
    virtual void OnDisable_Internal() { RemoveInputActions(); }

    virtual void ReadInput();
    virtual void CalculateRotation();
    virtual void CalculateQuaternion();
    virtual void ClampRotation();
    virtual void SmoothingRotation();
    virtual void ApplyRotation();
    /// Adds a one-shot kick (x yaw, y pitch degrees) to the next look step.
    virtual void AddRotation(engine::Vector2 rotation);
    virtual void RegisterInputActions();
    virtual void RemoveInputActions();

    /// Starts a field-of-view change (nothing without settings); `force` replaces a running one.
    void ChangeFieldOfView(const FieldOfViewSettings* settings, bool force);
    /// Switches the colour-curves looks of the main and ragdoll cameras.
    void SetGrayscale(bool status) override;

    engine::Transform* GetHinge() const;
    void SetHinge(engine::Transform* value);
    engine::Vector2 GetSensitivity() const { return sensitivity; }
    void SetSensitivity(engine::Vector2 value) { sensitivity = value; }
    engine::Vector2 GetRotationSmooth() const { return rotationSmooth; }
    void SetRotationSmooth(engine::Vector2 value) { rotationSmooth = value; }
    engine::Vector2 GetVerticalRotationLimits() const { return verticalRotationLimits; }
    void SetVerticalRotationLimits(engine::Vector2 value) { verticalRotationLimits = value; }
    bool ClampVerticalRotation() const { return clampVerticalRotation; }
    void ClampVerticalRotation(bool value) { clampVerticalRotation = value; }
    InputHandleType GetZoomHandleType() const { return zoomHandleType; }
    void SetZoomHandleType(InputHandleType value) { zoomHandleType = value; }
    const FieldOfViewSettings& GetZoomSettings() const { return zoomSettings; }
    void SetZoomSettings(const FieldOfViewSettings& value) { zoomSettings = value; }
    const FieldOfViewSettings& GetDefaultFOVSettings() const { return defaultFOVSettings; }
    void SetDefaultFOVSettings(const FieldOfViewSettings& value) { defaultFOVSettings = value; }
    engine::Camera* GetCamera() const;
    void SetCamera(engine::Camera* value);
    /// The look input of this frame.
    engine::Vector2 GetInput() const { return input; }
    /// Accumulated pitch (degrees, positive up) and this frame's yaw step.
    engine::Vector2 GetDesiredVector() const { return desiredVector; }

    static void RegisterType();

private:
    void ReadTouches();
    void FireButtonZoom();
    void FadeVignette(float alpha);
    void ZoomAction(const engine::InputAction::CallbackContext& context);
    engine::Routine ChangeFieldOfViewRoutine(FieldOfViewSettings settings);

    int screenHalfWidth = 0;
    std::optional<int> lookFinger; ///< the finger that went down on the right half, while it is down
    SystemModules::InputReceiver* inputReceiver = nullptr;
    engine::Vector2 input;
    engine::Vector2 desiredVector;
    float xSmoothAngle = 0.0f;
    engine::Quaternion yDesiredRotation = engine::Quaternion::Identity();
    engine::Quaternion ySmoothRotation = engine::Quaternion::Identity();
    engine::Vector2 addCustomRotationCache;
    bool isZooming = false;
    bool alreadyZoom = false;
    std::unique_ptr<CoreModules::Coroutines::CoroutineObject<FieldOfViewSettings>> changeFOVCoroutine;
    engine::Handle<engine::PostProcessVolume> volumeComponent, volumeComponentRagdoll;
    engine::Tween vignetteTween;
    engine::InputAction* zoomAction = nullptr;
    engine::InputAction* yawAction = nullptr;   ///< "Camera Horizontal", found when enabled
    engine::InputAction* pitchAction = nullptr; ///< "Camera Vertical"
    engine::InputAction::Event::Id zoomPerformed = 0, zoomCanceled = 0;
};

} // namespace VeloranFPSRuntime
