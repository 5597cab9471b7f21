/*
 * Fills in a canvas's missing world camera by polling for a tagged object. Start launches the
 * search only if the canvas exists and has no camera; the search ends itself once there is nothing
 * left to fill.
 */
#include "weapons/Hud/Effects/CanvasCameraInitializer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/canvas/Canvas.h"

namespace VeloranFPSRuntime::UIModules {

void CanvasCameraInitializer::Start() {
    const engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (!canvas || canvas->worldCamera.Get()) return;
    searchCoroutine.Start([this] { return Search(); });
}

engine::Routine CanvasCameraInitializer::Search() {
    for (;;) {
        engine::Canvas* canvas = GetComponent<engine::Canvas>();
        // Checked again on each pass, because the canvas may have gone or been given a camera by
        // other code during the wait.
        if (!canvas || canvas->worldCamera.Get()) co_return;
        engine::GameObject* found = engine::GameObject::FindWithTag(cameraTag);
        // A tagged object without a Camera counts as not found, and the search goes on.
        if (found && found->GetComponent<engine::Camera>()) {
            canvas->worldCamera = found;
            co_return;
        }
        co_await engine::WaitForSeconds(searchRate);
    }
}

void CanvasCameraInitializer::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CanvasCameraInitializer, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, cameraTag);
    TESS_FIELD(t, searchRate);
}

} // namespace VeloranFPSRuntime::UIModules
