/*
 * Shows and hides a scope's camera, picture quad and reticle, and fades the picture quad's
 * material over several frames. TakeSetup has to run first: it stores the controller that
 * GetCameraControl reads and the material that the fade colours. Fade then hands SightEaseInOut to
 * the coroutine object.
 */
#include "weapons/Scopes/ScopeSight.h"

#include "player/Controller/ControllerInterfaces.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/mesh/Renderer.h"

namespace VeloranFPSRuntime::WeaponModules {

namespace {
// A missing object and one without a renderer both give null, which the fade skips and
// HasMaterials reports.
std::shared_ptr<engine::Material> SharedMaterialOf(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* go = object.Get();
    const auto* renderer = go ? go->GetComponent<engine::Renderer>() : nullptr;
    return renderer ? renderer->GetSharedMaterial() : nullptr;
}
} // namespace

void ScopeSight::SightEnabled(bool active) {
    if (engine::Camera* camera = sightCamera.Get()) camera->GetGameObject().SetActive(active);
    if (engine::GameObject* quad = renderTextureObj.Get()) quad->SetActive(active);
    if (engine::GameObject* reticle = sightTextureObj.Get()) reticle->SetActive(active);
}

engine::Routine ScopeSight::SightEaseInOut(bool isZooming) {
    if (isZooming) SightEnabled(true);
    const float duration = isZooming ? durationUp : durationDown;
    const engine::AnimationCurve& curve = isZooming ? upCurve : downCurve;
    const engine::Color target = isZooming ? engine::Color::White() : engine::Color::Black();
    if (duration <= 0.0f) {
        if (engine::Material* m = renderTextureMaterial.get()) m->SetColor(target);
    } else {
        // Each step moves from the previous step's colour, so the colour arrives before the curve does.
        const float speed = 1.0f / duration;
        // t is the fraction of the duration that has passed. With a duration of 0.5 speed is 2, so
        // frames of 0.125 seconds add 0.25 each and the loop takes four steps. t grows before the
        // curve is read, so the curve is not sampled at 0, and the last sample may lie past 1.
        for (float t = 0.0f; t < 1.0f;) {
            t += engine::Time::DeltaTime() * speed;
            const float a = curve.Evaluate(t);
            if (engine::Material* m = renderTextureMaterial.get())
                m->SetColor(engine::Color::LerpUnclamped(m->GetColor(), target, a));
            // The wait also follows the last step, so a fade out leaves its final colour up for a
            // frame before the scope is hidden.
            co_await engine::NextFrame();
        }
    }
    if (!isZooming) SightEnabled(false);
}

SystemModules::ControllerModules::CameraControl* ScopeSight::GetCameraControl() const {
    // dynamic_cast passes null through, so one test covers both a missing controller and one that
    // does not offer IControllerCamera.
    const auto* camera = dynamic_cast<const IControllerCamera*>(controller.Get());
    return camera ? camera->GetCameraControl() : nullptr;
}

void ScopeSight::TakeSetup(engine::Behaviour* found) {
    controller = found;
    renderTextureMaterial = SharedMaterialOf(renderTextureObj);
    // Kept for HasMaterials alone; the fade leaves the reticle's material as it is.
    sightMaterial = SharedMaterialOf(sightTextureObj);
}

void ScopeSight::Fade(bool zoomIn) {
    sigthEaseInOutCoroutine.Start([this](bool in) { return SightEaseInOut(in); }, zoomIn, true);
}

void ScopeSight::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ScopeSight, engine::Behaviour, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, sightCamera);
    TESS_FIELD(t, renderTextureObj);
    TESS_FIELD(t, sightTextureObj);
    TESS_FIELD(t, durationUp);
    TESS_FIELD(t, upCurve);
    TESS_FIELD(t, durationDown);
    TESS_FIELD(t, downCurve);
    TESS_METHOD(t, SightEnabled);
}

} // namespace VeloranFPSRuntime::WeaponModules
