#include "weapons/Scopes/GameScopeUtility.h"

#include "player/Controller/FPCharacterController.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

void ScopeUtility::Awake() {
    TakeSetup(GetGameObject()
                  .GetComponentInParent<VeloranFPSRuntime::SystemModules::ControllerModules::FPCharacterController>());
    VeloranFPSRuntime::SystemModules::ControllerModules::CameraControl* camera = GetCameraControl();
    if (!camera || !HasMaterials()) return;
    setUp = true;
    // For the component's lifetime: the owner ends the subscriptions when it is destroyed.
    camera->OnStartZoomCallback.Add(*this, [this] { Fade(true); });
    camera->OnStopZoomCallback.Add(*this, [this] { Fade(false); });
}

void ScopeUtility::OnEnable() {
    if (VeloranFPSRuntime::SystemModules::ControllerModules::CameraControl* camera = GetCameraControl();
        setUp && camera && camera->IsZooming())
        Fade(true);
}

void ScopeUtility::OnDisable() {
    SightEnabled(false);
    if (setUp) StopFade();
}

void ScopeUtility::RegisterType() {
    // In the global namespace: its simple name is its qualified name, so it registers before the toolkit's
    // component of the same simple name.
    ::engine::TypeRegistry::Register<::ScopeUtility, VeloranFPSRuntime::WeaponModules::ScopeSight>("ScopeUtility",
                                                                                                   "ScopeUtility");
}
