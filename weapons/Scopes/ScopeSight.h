#pragma once
// What both scope components share: the sight camera, the quad that shows its render texture and the reticle quad,
// switched on together while the player's camera zooms, and the fade of the render-texture quad's shared material
// from black to white on the way in and back to black on the way out, each shaped by its own curve and duration.
// A fade of no duration (0 or less) snaps to its colour at once. A new fade replaces a running one.
//
// The two components differ in how they follow the camera: ScopeUtility (WeaponModules) follows it while
// enabled; ::ScopeUtility, the game's, subscribes once at creation and keeps following while disabled.

#include "player/Camera/CameraControl.h"

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/AnimationCurve.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/material/Material.h"

#include <memory>

namespace VeloranFPSRuntime::WeaponModules {

class ScopeSight : public engine::Behaviour {
public:
    // Designer-set.
    /// Renders the magnified view.
    engine::Handle<engine::Camera> sightCamera;
    /// Shows the sight camera's picture; its renderer's shared material is faded.
    engine::Handle<engine::GameObject> renderTextureObj;
    /// The reticle.
    engine::Handle<engine::GameObject> sightTextureObj;
    /// Seconds of the fade in.
    float durationUp = 0.0f;
    engine::AnimationCurve upCurve;
    /// Seconds of the fade out.
    float durationDown = 0.0f;
    engine::AnimationCurve downCurve;

    /// Switches the sight camera's object and both quads on or off together.
    void SightEnabled(bool active);
    /// The fade: in (`isZooming`) shows the scope first, out hides it at the end.
    virtual engine::Routine SightEaseInOut(bool isZooming);

    /// The camera control followed; nullptr without a controller above the scope.
    SystemModules::ControllerModules::CameraControl* GetCameraControl() const;
    /// The shared material faded; null when renderTextureObj has no renderer.
    const std::shared_ptr<engine::Material>& GetRenderTextureMaterial() const { return renderTextureMaterial; }
    /// True while a fade runs.
    bool IsFading() const { return sigthEaseInOutCoroutine.IsProcessing(); }

    engine::Camera* GetSightCamera() const { return sightCamera.Get(); }
    void SetSightCamera(engine::Camera* value) { sightCamera = value; }
    engine::GameObject* GetRenderTextureObj() const { return renderTextureObj.Get(); }
    void SetRenderTextureObj(engine::GameObject* value) { renderTextureObj = value; }
    engine::GameObject* GetSightTextureObj() const { return sightTextureObj.Get(); }
    void SetSightTextureObj(engine::GameObject* value) { sightTextureObj = value; }
    float GetDurationUp() const { return durationUp; }
    void SetDurationUp(float value) { durationUp = value; }
    const engine::AnimationCurve& GetUpCurve() const { return upCurve; }
    void SetUpCurve(engine::AnimationCurve value) { upCurve = std::move(value); }
    float GetDurationDown() const { return durationDown; }
    void SetDurationDown(float value) { durationDown = value; }
    const engine::AnimationCurve& GetDownCurve() const { return downCurve; }
    void SetDownCurve(engine::AnimationCurve value) { downCurve = std::move(value); }

    static void RegisterType();

protected:
    /// Keeps `controller`'s camera control (none for nullptr) and both quads' shared materials.
    void TakeSetup(engine::Behaviour* controller);
    /// Starts the fade in or out, replacing a running one.
    void Fade(bool zoomIn);
    void StopFade() { sigthEaseInOutCoroutine.Stop(); }
    bool HasMaterials() const { return renderTextureMaterial && sightMaterial; }

private:
    engine::Handle<engine::Behaviour> controller;
    std::shared_ptr<engine::Material> renderTextureMaterial;
    std::shared_ptr<engine::Material> sightMaterial;
    CoreModules::Coroutines::CoroutineObject<bool> sigthEaseInOutCoroutine{*this};
};

} // namespace VeloranFPSRuntime::WeaponModules
