/*
 * Runs the loading screen as a routine that starts an asynchronous scene load and then redraws the
 * progress once a frame. LoadScene drives everything: each pass sends the load's progress through
 * ShowProgress, which derives both the bar and the text from one BarFill value.
 */
#include "frontend/Menu/SceneFlowController.h"

#include "platform/core/Engine.h"
#include "platform/core/NumberText.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>

void SceneFlowController::Start() {
    StartRoutine(LoadScene());
}

float SceneFlowController::BarFill(float progress) {
    // Progress 0.45 gives 0.5, shown as "50%". Progress 1.0 would give about 1.11, which the clamp
    // brings back to 1.
    return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

std::string SceneFlowController::PercentText(float fill) {
    return engine::NumberText::Shortest(fill * 100.0f) + "%";
}

void SceneFlowController::ShowProgress(float progress) const {
    const float fill = BarFill(progress);
    if (engine::Image* bar = LoadingBar.Get()) bar->SetFillAmount(fill);
    if (engine::Text* text = loadingPercentageTxt.Get()) text->SetText(PercentText(fill));
}

engine::Routine SceneFlowController::LoadScene() {
    co_await engine::WaitForSeconds(0.1f);
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) co_return;
    asyncOpration = engine->GetSceneManager().LoadSceneAsync(sceneName); // an unknown name is logged there
    // The local pointer keeps the operation alive across the waits, even if the public field is
    // replaced.
    const std::shared_ptr<engine::AsyncOperation> load = asyncOpration;
    if (!load) co_return;
    load->allowSceneActivation = false;
    for (bool firstFrame = true; !load->IsDone(); firstFrame = false) {
        // Activation is held back for the first pass, so progress is drawn once before the new
        // scene may take over.
        if (!firstFrame) load->allowSceneActivation = true;
        ShowProgress(load->GetProgress());
        co_await engine::NextFrame();
    }
}

void SceneFlowController::RegisterType() {
    auto t = engine::TypeRegistry::Register<SceneFlowController, engine::Behaviour>(
        engine::detail::RegisteredName("SceneFlowController"), "SceneFlowController");
    TESS_FIELD(t, sceneName);
    TESS_FIELD(t, LoadingBar);
    TESS_FIELD(t, loadingPercentageTxt);
}
