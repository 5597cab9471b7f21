/*
 * Keeps one guidance manager across scene loads and moves a counter through the list in the steps
 * asset. Awake settles which manager lives, Start swaps the arrow template for a copy, and
 * SetOnBoardingProgress then handles the step at the counter. Switching the manager off sets
 * IsTutorialCompleted, after which Running returns nullptr.
 */
#include "frontend/Menu/OnBoardingManager.h"

#include "frontend/Menu/GameAnalytics.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void OnBoardingManager::Awake() {
    if (OnBoardingManager* live = instance.Get().Get(); live && live != this) {
        // Start and OnDisable return early on this flag. Without it, switching off the duplicate
        // could mark the steps asset completed while the live manager is still guiding.
        duplicate_ = true;
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    instance.Get() = this;
    if (MenuOnBoarding* steps = Steps()) steps->IsScreenFlowCompleted = false;
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void OnBoardingManager::Start() {
    if (duplicate_) return;
    const MenuOnBoarding* steps = Steps();
    engine::Transform* arrowTemplate = arrow.Get();
    if ((steps && steps->IsTutorialCompleted) || !arrowTemplate) return;
    // The copy hangs under the manager, so it is kept across loads together with the manager's
    // object.
    engine::GameObject* live = engine::GameObject::Instantiate(arrowTemplate->GetGameObject(), &GetTransform());
    live->SetActive(false);
    arrow = &live->GetTransform();
}

void OnBoardingManager::OnDisable() {
    if (duplicate_) return;
    MenuOnBoarding* steps = Steps();
    if (!steps) return;
    std::vector<PanelData>& list = steps->OnBoarding;
    // Flags {true, false, true, true} become {true, true, false, false}. When step 0 is not done,
    // step 1 keeps its value.
    if (list.size() > 1 && list[0].isClicked) list[1].isClicked = true;
    for (std::size_t i = 2; i < list.size(); ++i)
        list[i].isClicked = false;
    steps->IsTutorialCompleted = true;
}

void OnBoardingManager::OnBoardingAnimationActivation(bool status) {
    engine::Transform* live = arrow.Get();
    if (!live) return;
    if (!status) live->SetParent(&GetTransform());
    live->GetGameObject().SetActive(status);
    live->SetLocalScale(engine::Vector3::One());
}

void OnBoardingManager::SetOnBoardingProgress(bool isCompleted) {
    MenuOnBoarding* steps = Steps();
    // A counter equal to the list's length ends here: with 3 steps, counters 0 to 2 pass and 3
    // does nothing.
    if (!steps || steps->ProgressCounter < 0 ||
        static_cast<std::size_t>(steps->ProgressCounter) >= steps->OnBoarding.size())
        return;
    PanelData& step = steps->OnBoarding[static_cast<std::size_t>(steps->ProgressCounter)];
    if (step.isClicked) return;
    step.isClicked = true;
    // Both reports use the counter before it is raised. Step 2 sends "Screen_OnBoarding2" and
    // "ScreenFlow2", or just "ScreenFlow2" once the guidance is completed.
    if (!steps->IsTutorialCompleted) ScreenOnBoarding("Screen_OnBoarding", steps->ProgressCounter);
    ScreenOnBoarding("ScreenFlow", steps->ProgressCounter);
    ++steps->ProgressCounter;
    if (isCompleted) engine::Object::Destroy(&GetGameObject());
}

void OnBoardingManager::ScreenOnBoarding(const std::string& prefix, std::int32_t screenId) {
    GameAnalytics::Report(prefix + std::to_string(screenId));
}

OnBoardingManager* OnBoardingManager::Running() {
    OnBoardingManager* live = instance.Get().Get();
    const MenuOnBoarding* steps = live ? live->Steps() : nullptr;
    return steps && !steps->IsTutorialCompleted ? live : nullptr;
}

void OnBoardingManager::RegisterType() {
    auto t = TESS_REGISTER_TYPE(OnBoardingManager, engine::Behaviour, Quorvane);
    TESS_FIELD(t, arrow);
    TESS_FIELD(t, MainMenuPanel);
    TESS_FIELD(t, menuOnBoarding);
    TESS_METHOD(t, OnBoardingAnimationActivation);
    TESS_METHOD(t, SetOnBoardingProgress);
    TESS_METHOD(t, ScreenOnBoarding);
}

} // namespace Quorvane
