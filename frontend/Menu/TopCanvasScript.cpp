/*
 * Handles the top bar's buttons by passing panel changes to PanelSwitch and back steps to the
 * history manager. The bar relies on currentPanel being written from outside, since its own
 * methods just read it. When the back stack is empty, the back button turns into a quit, either
 * through an interstitial or at once.
 */
#include "frontend/Menu/TopCanvasScript.h"

#include "frontend/Menu/GameAnalytics.h"
#include "frontend/Menu/MenuAds.h"
#include "frontend/Menu/PanelSwitch.h"
#include "frontend/Menu/SocialNetworks.h"
#include "frontend/Menu/UIHistoryManager.h"

#include "gamedata/PreferenceKeys.h"

#include "platform/core/Application.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"

namespace Keys = Quorvane::PreferenceKeys;

void TopCanvasScript::Awake() {
    if (TopCanvasScript* live = Instance.Get().Get(); live && live != this) {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance.Get() = this;
}

void TopCanvasScript::ChangePanel(std::int32_t index) {
    // currentPanel is read before OpenOver shows the next panel, so the old panel is pushed even
    // if the new one writes itself into currentPanel while it is being enabled.
    if (engine::GameObject* next = Quorvane::PanelSwitch::At(nextPanels, index))
        Quorvane::PanelSwitch::OpenOver(*next, currentPanel.Get());
}

void TopCanvasScript::ChangePanelAndDisableCurrentPanel(std::int32_t index) {
    if (const engine::GameObject* next = Quorvane::PanelSwitch::At(nextPanels, index))
        Quorvane::PanelSwitch::OpenCopy(*next, currentPanel.Get());
}

void TopCanvasScript::ChangePanelAndDisableCurrentPanelSwitch(std::int32_t index) {
    // The bar goes first, whatever the index: an invalid one still hides the bar but leaves the
    // panels alone.
    GetGameObject().SetActive(false);
    if (engine::GameObject* next = Quorvane::PanelSwitch::At(nextPanels, index))
        Quorvane::PanelSwitch::SwitchTo(*next, currentPanel.Get());
}

void TopCanvasScript::OpenBackPanel() {
    // The count is 0 without a live manager, so a positive count also guarantees that Instance can
    // be used below.
    if (UIHistoryManager::CurrentPanelsCount() > 0) {
        // The current panel may be missing from allPanels, as a copy made by OpenCopy is, so it is
        // hidden here separately.
        if (engine::GameObject* current = currentPanel.Get()) current->SetActive(false);
        UIHistoryManager::Instance.Get()->OpenBackPanel();
        return;
    }
    // Nothing to go back to: the interstitial's close quits (the ads manager reads the pending action 3).
    if (Quorvane::MenuAds::ShowInterstitial())
        engine::Preferences::SetInt(Keys::AdIntertialShown, 3);
    else
        QuidGame();
}

void TopCanvasScript::QuidGame() {
    engine::Application::Quit();
}

void TopCanvasScript::ShareUS() {
    GameAnalytics::Report("ShareUs");
    SocialNetworks::ShareURL("Tessaryn", " ");
}

void TopCanvasScript::RateUS() {
    GameAnalytics::Report("RateUs");
    engine::Device::OpenUrl(storePageUrl);
}

void TopCanvasScript::RegisterType() {
    auto t = engine::TypeRegistry::Register<TopCanvasScript, engine::Behaviour>(
        engine::detail::RegisteredName("TopCanvasScript"), "TopCanvasScript");
    TESS_FIELD(t, nextPanels);
    TESS_FIELD(t, storePageUrl);
    TESS_METHOD(t, ChangePanel);
    TESS_METHOD(t, ChangePanelAndDisableCurrentPanel);
    TESS_METHOD(t, ChangePanelAndDisableCurrentPanelSwitch);
    TESS_METHOD(t, OpenBackPanel);
    TESS_METHOD(t, QuidGame);
    TESS_METHOD(t, ShareUS);
    TESS_METHOD(t, RateUS);
}
