/*
 * Builds and drives a small level flow that tests can run frame by frame without a window. The
 * FlowTest constructor sets up types, storage, the level table and the scene list; loading
 * "Gameplay" then runs BuildGameplay, which stores its objects in `live`. A test therefore loads
 * the scene first, by LoadGameplay or through the scene manager, and only then uses `live`,
 * Advance or ShownCanvases. Each further load replaces `live`, so pointers taken from an earlier
 * build must not be kept. RecordingAds is separate: a test that cares about ads creates one, and
 * it is registered for as long as it lives.
 */
#pragma once
// The level flow over a headless engine: a build list of boot, menu and gameplay scenes whose gameplay scene holds a
// game manager and a screen manager with every designer reference set, a level table of three rows, the shared
// state asset, a preference store and a data folder of the test's own, and an ads manager that records what it is
// asked.

#include "level/Flow/GameManager.h"
#include "level/Flow/GamePlayData.h"
#include "level/Flow/GamePlayUIManager.h"
#include "level/FrontendLinks.h"
#include "level/LevelTypes.h"
#include "level/Objectives/ModeAllLevels.h"

#include "gamedata/GameDataTypes.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/ToggleGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Quorvane::test {

/// The ads manager as the level sees it, writing down each call.
class RecordingAds final : public ILevelAds {
public:
    RecordingAds() { GameLinks::Register<ILevelAds>(*this); }
    ~RecordingAds() override { GameLinks::Unregister<ILevelAds>(*this); }
    // The registry refers to this very object, so a copy would be unregistered yet would still
    // call Unregister when destroyed.
    RecordingAds(const RecordingAds&) = delete;
    RecordingAds& operator=(const RecordingAds&) = delete;

    // Set by the test to choose the answer of IsInterstitialAdLoaded, a query that is not written
    // down in `calls`.
    bool interstitialLoaded = false;
    std::vector<std::string> calls;

    void HideBanner() override { calls.push_back("HideBanner"); }
    bool ShowAdmobBanner(BannerAdType type, std::int32_t index) override {
        // The entry holds the numeric type and then the index: type value 1 with index 2 gives
        // "ShowAdmobBanner 1 2".
        calls.push_back("ShowAdmobBanner " + std::to_string(static_cast<int>(type)) + " " + std::to_string(index));
        return true;
    }
    bool IsInterstitialAdLoaded() override { return interstitialLoaded; }
    bool ShowInterstitialAd() override {
        calls.push_back("ShowInterstitialAd");
        return true;
    }
    bool ShowBannerAd(std::int32_t index) override {
        calls.push_back("ShowBannerAd " + std::to_string(index));
        return true;
    }
};

/// A scene whose preparation takes `steps` frames, reporting an even share of progress each frame.
class SteppedSource final : public engine::SceneSource {
public:
    SteppedSource(int steps, std::function<void(engine::Scene&)> build) : steps_(steps), build_(std::move(build)) {}
    bool Prepare(float& progress) override {
        // With 2 steps the first call reports 0.5 and returns false, and the second reports 1.0
        // and returns true.
        ++done_;
        progress = static_cast<float>(done_) / static_cast<float>(steps_);
        return done_ >= steps_;
    }
    void Build(engine::Scene& scene) override { build_(scene); }
    // Lets the source be loaded again. Without the reset, the next load of a 2-step scene would
    // report 1.5 and be ready on its first call.
    void Release() override { done_ = 0; }

private:
    int steps_;
    int done_ = 0;
    std::function<void(engine::Scene&)> build_;
};

/// What one build of the gameplay scene made.
struct GameplayScene {
    // These pointers do not own what they point to, and they are null until the gameplay scene has
    // been built.
    GameManager* manager = nullptr;
    GamePlayUIManager* screens = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    engine::Image* loadingBar = nullptr;
    engine::Text* loadingText = nullptr;
    engine::GameObject* headShotBadge = nullptr;
    engine::GameObject* sentryBadge = nullptr;
    engine::GameObject* autoFireOn = nullptr;
    engine::GameObject* autoFireOff = nullptr;
    engine::Toggle* autoFireToggle = nullptr;
    engine::Button* nextButton = nullptr;
    /// The canvas of each state, by the state's value (Objective 0 ... Loading 6).
    std::vector<engine::Canvas*> canvases;
};

class FlowTest : public ::testing::Test {
protected:
    FlowTest() {
        engine::Log::SetStderrEnabled(false);
        RegisterGameDataTypes();
        RegisterLevelTypes();
        // A new empty store for each test, so no saved preference carries over from the one
        // before.
        engine::Preferences::SetCurrent(std::make_shared<engine::PreferenceStore>());
        engine::DataFolder::SetCurrent(engine::DataFolder(temp.Path() / "data"));
        table.Levels = {Row(125.0f, 6), Row(300.0f, 8), Row(200.0f, 10)};
        engine::SceneManager& scenes = engine.GetSceneManager();
        scenes.AddScene("Boot", std::make_shared<engine::FunctionSceneSource>([](engine::Scene&) {}));
        scenes.AddScene("Menu", std::make_shared<engine::FunctionSceneSource>([](engine::Scene&) {}));
        // Two preparation steps give a load through the scene manager one frame of partial
        // progress, which a loading bar can show.
        scenes.AddScene("Gameplay",
                        std::make_shared<SteppedSource>(2, [this](engine::Scene&) { live = BuildGameplay(); }));
    }
    ~FlowTest() override { engine::Log::SetStderrEnabled(true); }

    static Levels Row(float seconds, std::int32_t enemies) {
        Levels row;
        row.totalTime = seconds;
        row.TotalEnemies = enemies;
        return row;
    }

    /// Loads the gameplay scene at once (its components start with the next frame).
    GameManager& LoadGameplay() {
        // No preparation progress is shown on this path. The returned manager belongs to the build
        // just made and is replaced by the next load.
        engine.GetSceneManager().LoadSceneNow("Gameplay");
        return *live.manager;
    }

    /// Runs frames of 50 ms until `seconds` of unscaled time have passed.
    void Advance(float seconds) {
        // Rounded, because dividing by 0.05 in floating point can land just below a whole number
        // and a plain cast would then drop a frame. 1 s gives 20 frames.
        const int frames = static_cast<int>(std::lround(seconds / 0.05f));
        for (int i = 0; i < frames; ++i)
            engine.Step(0.05f);
    }

    /// Writes down every announcement of `manager`'s delegate.
    void Watch(GameManager& manager) {
        // Only announcements made after this call are kept, so call it before the change under
        // test. Calling it twice on one manager records each announcement twice.
        manager.CurrentGameStateDelegate.Add([this](LevelSwitchData data) { announced.push_back(data); });
    }

    static engine::GameObject* Object(const std::string& name, bool active = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(active);
        return go;
    }

    GameplayScene BuildGameplay() {
        GameplayScene s;
        // The object stays inactive until its references are set, so the manager does not wake up
        // with empty fields. The screen manager below is built in the same way.
        engine::GameObject* root = Object("GameManager", false);
        s.manager = root->AddComponent<GameManager>();
        s.loadingPanel = Object("Loading panel", false);
        s.loadingBar = Object("Loading bar")->AddComponent<engine::Image>();
        s.loadingText = Object("Loading text")->AddComponent<engine::Text>();
        s.headShotBadge = Object("Head shot", false);
        s.sentryBadge = Object("Sentry wreck", false);
        s.autoFireOn = Object("Auto fire on");
        s.autoFireOff = Object("Auto fire off");
        s.autoFireToggle = Object("Auto fire toggle")->AddComponent<engine::Toggle>();
        s.nextButton = Object("Next")->AddComponent<engine::Button>();
        GameManager& m = *s.manager;
        // State and table are members of the fixture, not of the scene: a test can read or change
        // them directly, and they keep their values when the scene is loaded again.
        m.CurrentGamePlayData = engine::AssetRef<GamePlayData>(&state);
        m.modeAllLevels = engine::AssetRef<ModeAllLevels>(&table);
        m.loadingpannel = s.loadingPanel;
        m.LoadingBar = s.loadingBar;
        m.loadingPercentageTxt = s.loadingText;
        m.HeadShotImg = s.headShotBadge;
        m.SentryWreckImg = s.sentryBadge;
        // The order matters: the "on" image comes first and the "off" image second.
        m.AutoFireImg = {s.autoFireOn, s.autoFireOff};
        m.AutoFireToggle = s.autoFireToggle;
        m.nextButton = s.nextButton;
        root->SetActive(true);

        engine::GameObject* screens = Object("Screens", false);
        s.screens = screens->AddComponent<GamePlayUIManager>();
        // The names follow the numeric order of the states, because `canvases` is indexed by state
        // value and the assignments below rely on the same positions. A new state has to be added
        // in the same place in both.
        const char* names[] = {"Objective", "GamePlay", "Pause", "Fail", "Complete", "Revive", "Loading"};
        for (const char* name : names) {
            // All canvases start inactive, so any that ShownCanvases lists later was switched on
            // by the flow.
            engine::GameObject* go = Object(std::string(name) + " canvas", false);
            s.canvases.push_back(go->AddComponent<engine::Canvas>());
        }
        GamePlayUIManager& ui = *s.screens;
        ui.ObjectiveCanvas = s.canvases[0];
        ui.gamePlayControlUI = s.canvases[1];
        ui.pauseCanvas = s.canvases[2];
        ui.levelFailedCanvas = s.canvases[3];
        ui.levelCompleteCanvas = s.canvases[4];
        ui.revivedCanvas = s.canvases[5];
        ui.loadingCanvas = s.canvases[6];
        screens->SetActive(true);
        return s;
    }

    /// The canvases whose objects are active, by name.
    std::vector<std::string> ShownCanvases() const {
        // Names come in state order and include the suffix given at build time, such as "Pause
        // canvas". An empty list means that no screen is shown.
        std::vector<std::string> shown;
        for (const engine::Canvas* canvas : live.canvases)
            if (canvas->GetGameObject().GetActiveSelf()) shown.push_back(canvas->GetGameObject().GetName());
        return shown;
    }

    // Declared before the engine, so the folder exists before the engine is built and is removed
    // only after the engine is gone.
    engine::test::TempFolder temp{"level_flow"};
    engine::LogCapture log;
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
    GamePlayData state;
    ModeAllLevels table;
    GameplayScene live;
    std::vector<LevelSwitchData> announced;
};

} // namespace Quorvane::test
