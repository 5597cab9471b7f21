/*
 * Runs a single menu panel, from the shared decorations it needs to the moves that lead away from
 * it. Enabling the panel makes it current, both here and in the top bar, and sets the title, back
 * button, player and background to suit its name. The change methods then push it on the back
 * stack through PanelSwitch, and OpenBackPanel pops that stack or falls back to the quit prompt.
 * Level choice, links and quitting are passed straight on to other classes.
 */
#include "frontend/Menu/UIPanelController.h"

#include "frontend/LevelSelect/ProgressTracker.h"
#include "frontend/Menu/GameAnalytics.h"
#include "frontend/Menu/MenuAds.h"
#include "frontend/Menu/PanelSwitch.h"
#include "frontend/Menu/TopCanvasScript.h"
#include "frontend/Menu/UIHistoryManager.h"

#include "gamedata/PreferenceKeys.h"
#include "gamedata/managers/PlayerDataManager.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/HandleSetters.h"

namespace Keys = Quorvane::PreferenceKeys;

void UIPanelController::OnEnable() {
    if (panelName == kQuitPanelName) Quorvane::MenuAds::ShowInterstitial();
    currentPanel = &GetGameObject();
    if (IsNamed(kMainMenu)) {
        SetActive(backButton, false);
        // The main menu is the root of the navigation. With the stack emptied here, going back
        // from it finds nothing and leads to the quit prompt.
        if (UIHistoryManager* history = UIHistoryManager::Instance.Get().Get()) history->ClearUIHistoryList();
        SetActive(mainMenuPlayer, true);
        SetActive(menuBackground, true);
    } else {
        SetActive(backButton, true);
    }
    SetActive(topIconCanvas, true);
    // The top bar keeps its own currentPanel. Without this update its buttons would hide and push
    // the panel that was open before.
    if (TopCanvasScript* top = TopCanvasScript::Instance.Get().Get()) top->currentPanel = currentPanel;
    if (engine::Text* title = panelNameText.Get()) title->SetText(panelName);
    if (IsNamed(kStore) || IsNamed(kInventory)) {
        SetActive(mainMenuPlayer, false);
        SetActive(menuBackground, false);
    }
    if (IsNamed(kQuit)) Quorvane::MenuAds::ShowMediumRectangle();
}

void UIPanelController::OnDisable() {
    if (IsNamed(kMainMenu)) SetActive(mainMenuPlayer, false);
    // This is true only for the inventory, which switched the background off in OnEnable and so
    // brings it back on leaving. Other panels switch it off.
    SetActive(menuBackground, IsNamed(kInventory));
    // If the panel was disabled through a parent, this clears its own active state too, so it does
    // not return with the parent.
    GetGameObject().SetActive(false);
}

void UIPanelController::Update() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine && engine->GetService<engine::TouchControls>().GetKeyDown(engine::KeyCode::Escape)) OpenBackPanel();
}

void UIPanelController::ChangePanel(std::int32_t index) {
    if (engine::GameObject* next = Quorvane::PanelSwitch::At(nextPanels, index))
        Quorvane::PanelSwitch::OpenOver(*next, currentPanel.Get());
}

void UIPanelController::ChangePanelAndDisableCurrentPanel(std::int32_t index) {
    // The entry in nextPanels serves as a template and is not shown itself, so each call with a
    // valid index makes another copy.
    if (const engine::GameObject* next = Quorvane::PanelSwitch::At(nextPanels, index))
        Quorvane::PanelSwitch::OpenCopy(*next, currentPanel.Get());
}

void UIPanelController::ChangePanelAndDisableCurrentPanelSwitch(std::int32_t index) {
    // Index 0 on the first game takes a special route. Setting FirstGame to 1 makes it run once;
    // later calls with 0 open nextPanels[0] as usual.
    if (index == 0 && engine::Preferences::GetInt(Keys::FirstGame) != 1) {
        Quorvane::MenuAds::HideBanner();
        engine::Preferences::SetInt(Keys::FirstGame, 1);
        Quorvane::PlayerDataManager::TotalLevels.Get() = 30;
        Quorvane::MenuAds::ShowMediumRectangle();
        // The level is chosen before the switch below, so it is already set when the next panel is
        // shown.
        SetCurrentLevel();
        index = kFirstGameIndex;
    }
    // The panel hides itself before the index is checked, so it closes even when no next panel is
    // found.
    GetGameObject().SetActive(false);
    engine::GameObject* next = Quorvane::PanelSwitch::At(nextPanels, index);
    if (!next) return;
    // This must come before SwitchTo, since the next panel may be in allPanels and would be hidden
    // again.
    if (UIHistoryManager* history = UIHistoryManager::Instance.Get().Get()) history->disableAllPanels();
    Quorvane::PanelSwitch::SwitchTo(*next, currentPanel.Get());
}

void UIPanelController::OpenBackPanel() {
    UIHistoryManager* history = UIHistoryManager::Instance.Get().Get();
    if (!history || history->GetPanelsCount() == 0) {
        // A missing history manager is treated like an empty stack, so the back key still gets an
        // answer.
        ChangePanelAndDisableCurrentPanelSwitch(kQuitPromptIndex);
        return;
    }
    history->disableAllPanels();
    // A panel opened as a copy is not in allPanels, so disableAllPanels alone would leave it on
    // screen.
    SetActive(currentPanel, false);
    if (engine::GameObject* previous = history->GetPreviousPanel()) previous->SetActive(true);
}

void UIPanelController::SetCurrentLevel() {
    Quorvane::LevelSelection::SetNextLevelCurrent();
}

void UIPanelController::SetSelectedLevel(std::int32_t LevelNo) {
    Quorvane::LevelSelection::ChooseLevel(LevelNo);
}

void UIPanelController::OpenURL(const std::string& url) {
    engine::Device::OpenUrl(url);
}

void UIPanelController::QuitGame() {
    engine::Application::Quit();
}

void UIPanelController::RewardedAD() {
    engine::Log::Error("Rewarded AD Function");
    GameAnalytics::Report("Rewarded");
}

void UIPanelController::FreeGold() {
    RewardedAD();
}

void UIPanelController::RegisterType() {
    auto t = engine::TypeRegistry::Register<UIPanelController, engine::Behaviour>(
        engine::detail::RegisteredName("UIPanelController"), "UIPanelController");
    // currentPanel is not registered here, as OnEnable fills it at run time.
    TESS_FIELD(t, panelName);
    TESS_FIELD(t, panelNameText);
    TESS_FIELD(t, nextPanels);
    TESS_FIELD(t, backButton);
    TESS_FIELD(t, topIconCanvas);
    TESS_FIELD(t, mainMenuPlayer);
    TESS_FIELD(t, menuBackground);
    TESS_METHOD(t, ChangePanel);
    TESS_METHOD(t, ChangePanelAndDisableCurrentPanel);
    TESS_METHOD(t, ChangePanelAndDisableCurrentPanelSwitch);
    TESS_METHOD(t, OpenBackPanel);
    TESS_METHOD(t, SetCurrentLevel);
    TESS_METHOD(t, SetSelectedLevel);
    TESS_METHOD(t, OpenURL);
    TESS_METHOD(t, QuitGame);
    TESS_METHOD(t, RewardedAD);
    TESS_METHOD(t, FreeGold);
}
