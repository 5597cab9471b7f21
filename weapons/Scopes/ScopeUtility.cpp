/*
 * Ties the scope's fades to the camera control's zoom events between enabling and disabling. Awake
 * finds the controller, OnEnable subscribes and keeps the two ids, and OnDisable hands them back,
 * so enabling again does not stack a second pair of callbacks.
 */
#include "weapons/Scopes/ScopeUtility.h"

#include "player/Controller/Controller.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace VeloranFPSRuntime::WeaponModules {

void ScopeUtility::Awake() {
    TakeSetup(GetGameObject().GetComponentInParent<SystemModules::ControllerModules::Controller>());
}

void ScopeUtility::OnEnable() {
    SystemModules::ControllerModules::CameraControl* camera = GetCameraControl();
    if (!camera) return;
    startZoom = camera->OnStartZoomCallback.Add(*this, [this] { ScopeEaseIn(); });
    stopZoom = camera->OnStopZoomCallback.Add(*this, [this] { ScopeEaseOut(); });
    // The start event of a zoom already under way has passed, so the state is read directly.
    if (camera->IsZooming()) ScopeEaseIn();
}

void ScopeUtility::OnDisable() {
    if (SystemModules::ControllerModules::CameraControl* camera = GetCameraControl()) {
        camera->OnStartZoomCallback.Remove(startZoom);
        camera->OnStopZoomCallback.Remove(stopZoom);
    }
    startZoom = stopZoom = 0;
    SightEnabled(false);
    StopFade();
}

void ScopeUtility::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ScopeUtility, ScopeSight, VeloranFPSRuntime::WeaponModules);
    TESS_METHOD(t, ScopeEaseIn);
    TESS_METHOD(t, ScopeEaseOut);
}

} // namespace VeloranFPSRuntime::WeaponModules
