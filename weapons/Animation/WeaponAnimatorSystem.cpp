/*
 * Turns shots, jumps, landings and zoom changes into animator states and triggers for a gun.
 * Handlers are bound once: to the shooting system in Awake, and to the controller and its camera
 * in Start. The fire handlers ask for the zoom when the event arrives, so each shot picks its
 * state from the camera's zoom at that moment.
 */
#include "weapons/Animation/WeaponAnimatorSystem.h"

#include "weapons/Shooting/WeaponShootingSystem.h"

#include "player/Camera/CameraControl.h"
#include "player/Controller/Controller.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::WeaponModules {

using SystemModules::ControllerModules::Controller;

void WeaponAnimatorSystem::Awake() {
    // Comes first because the multiplier setters below write through the animator handle that this
    // call fills; before it they would only store their values.
    EquippableAnimatorDriver::Awake();
    if (auto* shooting = GetGameObject().GetComponent<WeaponShootingSystem>()) {
        shooting->OnFireCallback.Add(*this, [this] { PlayAnimationState(Zooming() ? fireZoomState : fireState); });
        shooting->OnDryFireCallback.Add(*this,
                                        [this] { PlayAnimationState(Zooming() ? dryFireZoomState : dryFireState); });
    }
    // Each field is passed through its own setter: the stored value stays the same, but the
    // configured number reaches the animator.
    SetReloadClipMultiplier(reloadClipMultiplier);
    SetReloadMultiplier(reloadMultiplier);
}

void WeaponAnimatorSystem::Start() {
    EquippableAnimatorDriver::Start();
    Controller* c = GetController();
    // The state events are already bound by the base call, so a missing controller costs only the
    // jump, land and zoom-stop handlers.
    if (!c) return;
    c->OnBecomeAirCallback.Add(*this, [this] { SetTrigger(isJumpedParameter); });
    c->OnGroundedCallback.Add(*this, [this] { SetTrigger(isLandedParameter); });
    if (auto* camera = c->GetCameraControl())
        camera->OnStopZoomCallback.Add(*this, [this] {
            // Clears a jump or land trigger still pending when the zoom stops, so that it cannot
            // start its animation afterwards.
            ResetTrigger(isJumpedParameter);
            ResetTrigger(isLandedParameter);
        });
}

void WeaponAnimatorSystem::Update() {
    EquippableAnimatorDriver::Update();
    // Without a controller the bool keeps its last value, while a controller without a camera
    // control writes false.
    if (GetController()) SetBool(isZoomingParameter, Zooming());
}

bool WeaponAnimatorSystem::Zooming() const {
    const Controller* c = GetController();
    const auto* camera = c ? c->GetCameraControl() : nullptr;
    return camera && camera->IsZooming();
}

void WeaponAnimatorSystem::PlayPullAnimation() {
    PlayAnimationState(selectState);
}

void WeaponAnimatorSystem::PlayPushAnimation() {
    SetTrigger(hideParameter);
}

void WeaponAnimatorSystem::SetReloadClipMultiplier(float value) {
    // Stored even when there is no animator, so a value set before Awake is kept and written
    // there.
    reloadClipMultiplier = value;
    SetFloat(reloadClipMultiplierParameter, value);
}

void WeaponAnimatorSystem::SetReloadMultiplier(float value) {
    reloadMultiplier = value;
    SetFloat(reloadMultiplierParameter, value);
}

void WeaponAnimatorSystem::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WeaponAnimatorSystem, EquippableAnimatorDriver, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, fireState);
    TESS_FIELD(t, dryFireState);
    TESS_FIELD(t, fireZoomState);
    TESS_FIELD(t, dryFireZoomState);
    TESS_FIELD(t, selectState);
    TESS_FIELD(t, isZoomingParameter);
    TESS_FIELD(t, hideParameter);
    TESS_FIELD(t, isJumpedParameter);
    TESS_FIELD(t, isLandedParameter);
    TESS_FIELD(t, reloadClipMultiplierParameter);
    TESS_FIELD(t, reloadMultiplierParameter);
    TESS_FIELD(t, reloadClipMultiplier);
    TESS_FIELD(t, reloadMultiplier);
}

} // namespace VeloranFPSRuntime::WeaponModules
