/*
 * Decides at scene start which of the default panel, the daily reward and the guide arrow are
 * visible. A menu scene delays its default panel through EnableMenu, while other scenes show it
 * directly. The stored FirstGame preference controls the reward and the arrow.
 */
#include "frontend/Menu/UIManager.h"

#include "frontend/Menu/OnBoardingManager.h"

#include "gamedata/PreferenceKeys.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/storage/Preferences.h"

void UIManager::Start() {
    if (engine::GameObject* panel = defaultPanel.Get()) {
        if (isMenuPanel) {
            if (Quorvane::OnBoardingManager* guide = Quorvane::OnBoardingManager::instance.Get().Get())
                guide->MainMenuPanel = panel;
            // The method is looked up by its name, so the text must match the one registered in
            // RegisterType.
            Invoke("EnableMenu", 0.1f);
        } else {
            panel->SetActive(true);
        }
    }
    // A stored value other than 1 counts as the first game; UIPanelController writes the 1 when
    // that game is started.
    const bool firstGame = engine::Preferences::GetInt(Quorvane::PreferenceKeys::FirstGame) != 1;
    if (firstGame)
        if (engine::GameObject* reward = DailyRewardPanel.Get()) reward->SetActive(false);
    if (engine::GameObject* arrow = TutorialArrow.Get()) arrow->SetActive(firstGame);
}

void UIManager::EnableMenu() {
    // The handle is read again because the panel may have been destroyed during the delay.
    engine::GameObject* panel = defaultPanel.Get();
    if (!panel) return;
    const engine::GameObject* reward = DailyRewardChildPanel.Get();
    // The test covers the parents too: a reward child left active under a hidden parent does not
    // count as showing, so the default panel opens.
    panel->SetActive(!(reward && reward->IsActiveInHierarchy()));
}

void UIManager::SwitchScene(const std::string& name) {
    if (engine::Engine* engine = engine::Engine::Current()) engine->GetSceneManager().LoadScene(name);
}

void UIManager::RegisterType() {
    auto t = engine::TypeRegistry::Register<UIManager, engine::Behaviour>(engine::detail::RegisteredName("UIManager"),
                                                                          "UIManager");
    TESS_FIELD(t, isMenuPanel);
    TESS_FIELD(t, defaultPanel);
    TESS_FIELD(t, DailyRewardPanel);
    TESS_FIELD(t, DailyRewardChildPanel);
    TESS_FIELD(t, TutorialArrow);
    TESS_METHOD(t, EnableMenu);
    TESS_METHOD(t, SwitchScene);
}
