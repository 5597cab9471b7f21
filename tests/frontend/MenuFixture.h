#pragma once
// The menu's components over the settings fixture: the menu types registered, an ads manager that records what
// it was asked, and helpers that build panels and guided buttons.

#include "tests/gamedata/SettingsFixture.h"

#include "frontend/FrontendTypes.h"
#include "frontend/Menu/UIHistoryManager.h"
#include "frontend/Menu/UIPanelController.h"

#include "level/FrontendLinks.h"

#include "platform/ui/canvas/RectTransform.h"

#include <string>
#include <vector>

namespace Quorvane::test {

/// An ads manager that records each call; the interstitial is loaded when `interstitialLoaded` is set.
class RecordingAds final : public ILevelAds {
public:
    bool interstitialLoaded = false;
    std::vector<std::string> calls;

    void HideBanner() override { calls.emplace_back("HideBanner"); }
    bool ShowAdmobBanner(BannerAdType type, std::int32_t index) override {
        calls.push_back("ShowAdmobBanner " + std::to_string(static_cast<int>(type)) + " " + std::to_string(index));
        return true;
    }
    bool IsInterstitialAdLoaded() override { return interstitialLoaded; }
    bool ShowInterstitialAd() override {
        calls.emplace_back("ShowInterstitialAd");
        return interstitialLoaded;
    }
    bool ShowBannerAd(std::int32_t index) override {
        calls.push_back("ShowBannerAd " + std::to_string(index));
        return true;
    }
    /// How many times `call` was made.
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

inline const std::string kMediumRectangle = "ShowAdmobBanner 3 1";

class MenuTest : public SettingsTest {
protected:
    MenuTest() {
        RegisterFrontendTypes();
        GameLinks::Register<ILevelAds>(ads);
    }
    ~MenuTest() override { GameLinks::Unregister<ILevelAds>(ads); }

    /// An inactive object with a rectangle, under `parent` when given.
    static engine::GameObject* MakeUiObject(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        if (parent) go->GetTransform().SetParent(&parent->GetTransform(), false);
        return go;
    }
    /// A panel object, switched off, with its controller; `nextPanels` as given.
    static UIPanelController* MakePanel(const std::string& name, std::vector<engine::GameObject*> next = {}) {
        engine::GameObject* go = MakeUiObject(name);
        go->SetActive(false);
        auto* panel = go->AddComponent<UIPanelController>();
        panel->panelName = name;
        for (engine::GameObject* n : next)
            panel->nextPanels.emplace_back(n);
        return panel;
    }
    /// The scene's history manager over `panels`.
    static UIHistoryManager* MakeHistory(const std::vector<engine::GameObject*>& panels) {
        engine::GameObject* go = engine::GameObject::Create("History");
        go->SetActive(false);
        auto* history = go->AddComponent<UIHistoryManager>();
        for (engine::GameObject* p : panels)
            history->allPanels.emplace_back(p);
        go->SetActive(true);
        return history;
    }
    /// The names of the panels that are shown.
    static std::vector<std::string> Shown(const std::vector<engine::GameObject*>& panels) {
        std::vector<std::string> names;
        for (const engine::GameObject* p : panels)
            if (p->GetActiveSelf()) names.push_back(p->GetName());
        return names;
    }

    RecordingAds ads;
};

} // namespace Quorvane::test
