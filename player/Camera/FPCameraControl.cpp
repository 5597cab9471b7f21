/*
 * Turns look input and added kicks into a smoothed view each frame, and switches aim zoom on and
 * off. Update carries the input through desiredVector to the body's yaw and the hinge's pitch.
 * Zoom requests come from an input action, a touch key or direct calls and share two marks:
 * isZooming is the present state, alreadyZoom the choice that SetPreviousCameraState restores.
 * Field-of-view changes run as a coroutine and vignette fades as a tween, so both go on after the
 * call that starts them. Initialize belongs before RegisterInputActions, which uses the receiver
 * stored there.
 */
#include "player/Camera/FPCameraControl.h"

#include "player/Controller/Controller.h"
#include "player/Controller/PlayerInput.h"
#include "player/Effects/CameraEffect.h"

#include "foundation/GameContract/GameContract.h"
#include "foundation/Input/InputReceiver.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/post/PostProcessVolume.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/graphics/Image.h"

namespace VeloranFPSRuntime {

using SystemModules::ControllerModules::Controller;
namespace CM = SystemModules::ControllerModules;

FPCameraControl::FPCameraControl() : screenHalfWidth(engine::Screen::Width() / 2) {}

// Stops a vignette fade that is still running, so it does not outlast this object.
FPCameraControl::~FPCameraControl() {
    vignetteTween.Kill();
}

void FPCameraControl::Initialize(Controller& owner) {
    CameraControl::Initialize(owner);
    inputReceiver = SystemModules::InputReceiver::GetRuntimeInstance();
    changeFOVCoroutine = std::make_unique<CoreModules::Coroutines::CoroutineObject<FieldOfViewSettings>>(owner);
    // Effects get this object with the controller, receiver and coroutine handle in place, but the
    // grayscale volumes are looked up only afterwards, so SetGrayscale has nothing to switch yet
    // during an effect's first initialization.
    for (const auto& effect : customEffects)
        if (effect) effect->Initialization(owner, *this);
    if (GameContract::GameContracts::HasLevel()) GameContract::GameContracts::Level().SetPlayerHealth(fpHealth.Get());
    if (engine::Camera* c = camera.Get()) volumeComponent = c->GetComponent<engine::PostProcessVolume>();
    if (engine::Camera* c = ragDollCamera.Get()) volumeComponentRagdoll = c->GetComponent<engine::PostProcessVolume>();
}

// The order matters: the pitch has to be limited before it becomes a quaternion, and the smoothed
// values must be ready before they are applied.
void FPCameraControl::Update() {
    ReadInput();
    FireButtonZoom();
    CalculateRotation();
    ClampRotation();
    CalculateQuaternion();
    SmoothingRotation();
    ApplyRotation();
}

void FPCameraControl::ReadInput() {
    if (!MouseLook) {
        ReadTouches();
        return;
    }
    input = {CM::MergedAxis("Mouse X", yawAction), CM::MergedAxis("Mouse Y", pitchAction)};
}

void FPCameraControl::ReadTouches() {
    // Only the look finger's own phases change the input, so a thumb resting on the stick never stops the view and
    // a finger lifted elsewhere never leaves the last delta running.
    input = engine::Vector2::Zero();
    const engine::TouchControls* touch = CM::CurrentTouchControls();
    if (!touch) return;
    for (int i = 0; i < touch->TouchCount(); ++i) {
        const engine::Touch& t = touch->GetTouch(i);
        if (!lookFinger) {
            // Only a touch that begins strictly right of the middle is taken: with a half width of
            // 540, x = 541 claims the look and x = 540 does not. The claiming touch gives no
            // movement in this pass.
            if (t.phase == engine::TouchPhase::Began && t.position.x > static_cast<float>(screenHalfWidth))
                lookFinger = t.fingerId;
            continue;
        }
        if (t.fingerId != *lookFinger) continue;
        switch (t.phase) {
        case engine::TouchPhase::Moved:
            input = t.deltaPosition;
            break;
        case engine::TouchPhase::Stationary:
            input = engine::Vector2::Zero();
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            // Frees the claim, so a touch that begins on the right half later can take over the
            // look.
            lookFinger.reset();
            input = engine::Vector2::Zero();
            break;
        case engine::TouchPhase::Began:
            break;
        }
    }
}

void FPCameraControl::FireButtonZoom() {
    const engine::TouchControls* touch = CM::CurrentTouchControls();
    if (!touch) return;
    // This path changes the zoom mark and the vignette alone; the field of view, the zoom events
    // and the veto are not involved.
    if (touch->GetKeyDown(engine::KeyCode::M) && !isZooming) {
        isZooming = true;
        FadeVignette(kVignetteAlpha);
    }
    if (touch->GetKeyUp(engine::KeyCode::M)) {
        // Releasing the key falls back to the zoom chosen through ZoomIn, so the vignette stays up
        // if that choice still stands.
        isZooming = alreadyZoom;
        FadeVignette(alreadyZoom ? kVignetteAlpha : 0.0f);
    }
}

void FPCameraControl::CalculateRotation() {
    const float dt = engine::Time::DeltaTime();
    // Yaw is assigned because the body is turned by a step each frame, while pitch is summed
    // because the hinge is set to an absolute angle. With sensitivity 175, input 1 and a 0.02 s
    // frame, each comes to 3.5 degrees.
    desiredVector.x = input.x * sensitivity.x * dt;
    desiredVector.y += input.y * sensitivity.y * dt;
    desiredVector += addCustomRotationCache;
    // Clearing the cache is what makes a kick act once; several kicks added between two steps are
    // summed.
    addCustomRotationCache = engine::Vector2::Zero();
}

void FPCameraControl::ClampRotation() {
    if (clampVerticalRotation)
        desiredVector.y = engine::Mathf::Clamp(desiredVector.y, verticalRotationLimits.x, verticalRotationLimits.y);
}

void FPCameraControl::CalculateQuaternion() {
    // About the negative x axis, so that a positive pitch looks up.
    yDesiredRotation = engine::Quaternion::AngleAxis(desiredVector.y, engine::Vector3(-1.0f, 0.0f, 0.0f));
}

void FPCameraControl::SmoothingRotation() {
    const float dt = engine::Time::DeltaTime();
    // The yaw step itself is eased, so the body glides to a stop after the input ends. At rate 20
    // and 0.02 s the factor is 0.4: a step of 3.5 turns 1.4 degrees, then 0.84 once the input is
    // zero. Clamp01 keeps a frame longer than 0.05 s from overshooting.
    xSmoothAngle = engine::Mathf::Lerp(xSmoothAngle, desiredVector.x, engine::Mathf::Clamp01(rotationSmooth.x * dt));
    ySmoothRotation =
        engine::Quaternion::Slerp(ySmoothRotation, yDesiredRotation, engine::Mathf::Clamp01(rotationSmooth.y * dt));
}

void FPCameraControl::ApplyRotation() {
    if (controller) controller->GetTransform().Rotate(engine::Vector3(0.0f, xSmoothAngle, 0.0f));
    if (engine::Transform* h = hinge.Get()) h->SetLocalRotation(ySmoothRotation);
}

void FPCameraControl::AddRotation(engine::Vector2 rotation) {
    addCustomRotationCache += rotation;
}

void FPCameraControl::ZoomIn() {
    // Raised before the mark changes, so subscribers still see IsZooming() as false; a repeated
    // call restarts the view change without a second event.
    if (!isZooming) OnStartZoomCallback.Raise();
    isZooming = true;
    alreadyZoom = true;
    ChangeFieldOfView(&zoomSettings, true);
    FadeVignette(kVignetteAlpha);
}

void FPCameraControl::ZoomOut() {
    if (isZooming) OnStopZoomCallback.Raise();
    isZooming = false;
    ChangeFieldOfView(&defaultFOVSettings, true);
    FadeVignette(0.0f);
}

void FPCameraControl::SetPreviousCameraState() {
    if (alreadyZoom) ZoomIn();
}

void FPCameraControl::ZoomAction(const engine::InputAction::CallbackContext& context) {
    const bool performed = context.phase == engine::InputActionPhase::Performed;
    const bool canceled = context.phase == engine::InputActionPhase::Canceled;
    if (!isZooming && performed) {
        // Every subscriber must consent: one veto keeps the view as it is.
        if (ZoomConditionCallback.Evaluate()) {
            ZoomIn();
            return;
        }
    }
    if ((performed && zoomHandleType == InputHandleType::Trigger && isZooming) ||
        (canceled && zoomHandleType == InputHandleType::Hold)) {
        // Cleared before zooming out, so a later SetPreviousCameraState does not bring back a zoom
        // the player has ended. ZoomOut called from elsewhere leaves this choice standing.
        alreadyZoom = false;
        ZoomOut();
    }
}

void FPCameraControl::RegisterInputActions() {
    // A set zoomAction doubles as the mark of being subscribed, so a second call cannot add the
    // handlers twice. RemoveInputActions resets it, which lets the next enable look the actions up
    // again.
    if (zoomAction) return;
    yawAction = CM::FindReceiverAction(inputReceiver, &SystemModules::InputReceiver::GetCameraHorizontalAction,
                                       "Camera Horizontal");
    pitchAction = CM::FindReceiverAction(inputReceiver, &SystemModules::InputReceiver::GetCameraVerticalAction,
                                         "Camera Vertical");
    zoomAction = CM::FindReceiverAction(inputReceiver, &SystemModules::InputReceiver::GetZoomAction, "Zoom");
    if (!zoomAction) return;
    auto handler = [this](const engine::InputAction::CallbackContext& c) { ZoomAction(c); };
    zoomPerformed = zoomAction->performed.Add(handler);
    zoomCanceled = zoomAction->canceled.Add(handler);
}

void FPCameraControl::RemoveInputActions() {
    if (!zoomAction) return;
    zoomAction->performed.Remove(zoomPerformed);
    zoomAction->canceled.Remove(zoomCanceled);
    zoomAction = nullptr;
}

void FPCameraControl::ChangeFieldOfView(const FieldOfViewSettings* settings, bool force) {
    if (!settings || !changeFOVCoroutine) return;
    changeFOVCoroutine->Start([this](FieldOfViewSettings s) { return ChangeFieldOfViewRoutine(std::move(s)); },
                              *settings, force);
}

engine::Routine FPCameraControl::ChangeFieldOfViewRoutine(FieldOfViewSettings settings) {
    engine::Handle<engine::Camera> target = camera;
    if (!target) co_return;
    // Starting from the current angle rather than a configured one lets a forced change take over
    // halfway without a jump.
    const float start = target->fieldOfView;
    // A duration of 0 (possible from data) lands on the target in the first step instead of dividing by zero.
    const float rate = settings.duration > 0.0f ? 1.0f / settings.duration : 0.0f;
    float t = 0.0f;
    while (t < 1.0f) {
        co_await engine::NextFrame();
        // The camera can be destroyed while the routine is suspended, so the handle is resolved
        // again after every wait.
        engine::Camera* c = target.Get();
        if (!c) co_return;
        // From 75 to 50 degrees in 0.25 s the rate is 4, so a 0.05 s frame gives t = 0.2 and, on a
        // linear curve, 70 degrees.
        t = rate > 0.0f ? t + engine::Time::DeltaTime() * rate : 1.0f;
        c->fieldOfView =
            engine::Mathf::Lerp(start, settings.fieldOfView, engine::Mathf::Clamp01(settings.EvaluateCurve(t)));
    }
}

void FPCameraControl::FadeVignette(float alpha) {
    engine::Image* image = ZoomVignatEffectImage.Get();
    if (!image) return;
    // The old fade is stopped first so that two tweens never drive the same image's alpha.
    vignetteTween.Kill();
    vignetteTween = engine::Tweens::Fade(*image, alpha, kVignetteFade);
}

void FPCameraControl::SetGrayscale(bool status) {
    for (engine::PostProcessVolume* volume : {volumeComponent.Get(), volumeComponentRagdoll.Get()})
        if (volume) volume->profile.colorCurves.enabled = status;
}

engine::Transform* FPCameraControl::GetHinge() const {
    return hinge.Get();
}
void FPCameraControl::SetHinge(engine::Transform* value) {
    hinge = value;
}
engine::Camera* FPCameraControl::GetCamera() const {
    return camera.Get();
}
void FPCameraControl::SetCamera(engine::Camera* value) {
    camera = value;
}

void FPCameraControl::RegisterType() {
    // Lists the designer-set fields; the look and zoom state built up at run time is left out.
    auto t = TESS_REGISTER_TYPE(FPCameraControl, CameraControl, VeloranFPSRuntime);
    TESS_FIELD(t, camera);
    TESS_FIELD(t, ragDollCamera);
    TESS_FIELD(t, hinge);
    TESS_FIELD(t, ZoomVignatEffectImage);
    TESS_FIELD(t, sensitivity);
    TESS_FIELD(t, rotationSmooth);
    TESS_FIELD(t, verticalRotationLimits);
    TESS_FIELD(t, clampVerticalRotation);
    TESS_FIELD(t, customEffects);
    TESS_FIELD(t, zoomHandleType);
    TESS_FIELD(t, zoomSettings);
    TESS_FIELD(t, defaultFOVSettings);
    TESS_FIELD(t, MouseLook);
    TESS_FIELD(t, fpHealth);
}

} // namespace VeloranFPSRuntime

namespace VeloranFPSRuntime::SystemModules::ControllerModules {
void CameraControl::RegisterType() {
    TESS_REGISTER_TYPE(CameraControl, ::engine::NoBase, VeloranFPSRuntime::SystemModules::ControllerModules);
}
} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
