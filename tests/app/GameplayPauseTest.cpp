// The shipped gameplay scene's pause screen and auto-fire toggle, headless, through the real hit test of the UI: the
// level's pause button opens the pause screen, which stops game time and shows the level's settings; the player
// changes them there and resumes, and the level plays on with the settings saved. The level's auto-fire toggle
// shows the auto fire the player has, at the start and after each press.

#include "app/GameRegistration.h"

#include "gamedata/PreferenceKeys.h"
#include "gamedata/managers/PlayerDataManager.h"
#include "gamedata/settings/GameplaySoundsController.h"
#include "gamedata/settings/PauseManager.h"
#include "gamedata/settings/SettingsManager.h"
#include "level/Flow/GameManager.h"
#include "level/Flow/HudDataDisplayer.h"

#include "platform/ads/AdService.h"
#include "platform/animation/AnimationAssetLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerNames.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/model/ModelLibrary.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/render/Screen.h"
#include "platform/render/material/Texture2D.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/ToggleGroup.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "platform/window/ImageFiles.h"

#include "tests/app/ShippedAssets.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessaryn {
namespace {

using namespace Quorvane;
namespace Keys = PreferenceKeys;
using engine::Preferences;

const std::filesystem::path kAssets = engine::test::SourceDir() / "assets";
constexpr const char* kPause = "Pause Canvas/Pause Screen";
constexpr const char* kSound = "Pause Canvas/Pause Screen/Settings/Pages/Sound";

class GameplayPauseFixture {
protected:
    GameplayPauseFixture() {
        engine::Log::SetStderrEnabled(false);
        EXPECT_EQ(RegisterAllTypes(), "");
        engine::DataFolder::SetCurrent(engine::DataFolder(data.Path()));
        Preferences::SetCurrent(std::make_shared<engine::PreferenceStore>());
        // The build list, in its order.
        for (const char* name : {"Boot", "Menu", "Gameplay"})
            engine.GetSceneManager().AddScene(name,
                                              std::make_shared<engine::SceneFileSource>(
                                                  kAssets / "scenes" / (std::string(name) + ".scene.json"), assets));
    }
    ~GameplayPauseFixture() { engine::Log::SetStderrEnabled(true); }

    bool RunUntil(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            engine.RunFrames(1);
        }
        return done();
    }
    bool Click(const std::string& path) {
        const bool hit = engine.GetService<engine::EventSystem>().ClickByPath(path);
        engine.RunFrames(2);
        return hit;
    }
    engine::GameObject* Find(const std::string& path) {
        return engine.GetService<engine::EventSystem>().FindByPath(path);
    }

    /// Loads the gameplay scene (unless it is up), presses START on the briefing and lets the pre-level countdown
    /// run out.
    GameManager* StartLevel() {
        engine::SceneManager& scenes = engine.GetSceneManager();
        if (scenes.GetActiveScene().GetName() != "Gameplay" && !scenes.LoadSceneNow("Gameplay")) return nullptr;
        GameManager* manager = nullptr;
        const bool briefed = RunUntil(2.0f, [&] {
            manager = GameManager::instance.Get().Get();
            return manager && manager->GetCurrentGameState() == GameState::Objective;
        });
        if (!briefed || !Click("Objective Canvas/Start Button")) return nullptr;
        engine.RunFrames(60 * 5);
        return manager;
    }
    /// The level's auto-fire toggle as the player sees it: the toggle's state and which label shows.
    struct Shown {
        bool toggleOn = false, autoLabel = false, manualLabel = false;
    };
    Shown LevelToggle() {
        const engine::GameObject* toggle = Find("GamePlay Canvas/Auto Fire Toggle");
        if (!toggle) return {};
        return {toggle->GetComponent<engine::Toggle>()->GetIsOn(),
                Find("GamePlay Canvas/Auto Fire Toggle/Auto Fire On") != nullptr,
                Find("GamePlay Canvas/Auto Fire Toggle/Auto Fire Off") != nullptr};
    }
    /// Painted on (the high indicator selected) or off; nothing when neither.
    std::optional<bool> SwitchShows(const PauseManager& pause, const std::string& path) {
        const engine::GameObject* high = Find(path + "/High");
        const engine::GameObject* low = Find(path + "/Low");
        if (!high || !low) return std::nullopt;
        const engine::Color h = high->GetComponent<engine::Image>()->color;
        const engine::Color l = low->GetComponent<engine::Image>()->color;
        if (h == pause.selectedColor && l == pause.nonselectedColor) return true;
        if (h == pause.nonselectedColor && l == pause.selectedColor) return false;
        return std::nullopt;
    }

    engine::test::TempFolder data{"gameplay_pause"};
    engine::LogCapture log;
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
    ShippedAssets shipped{engine}; ///< the loaders point at the shipped assets while the test runs
    std::shared_ptr<engine::AssetDatabase> assets = std::make_shared<engine::AssetDatabase>(kAssets);
};

class GameplayPauseTest : public GameplayPauseFixture, public ::testing::Test {};

TEST_F(GameplayPauseTest, APausedLevelStandsStillTakesNewSettingsAndPlaysOnWithThemSavedAfterResume) {
    GameManager* manager = StartLevel();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GetCurrentGameState(), GameState::GamePlay);
    const HudDataDisplayer* hud = HudDataDisplayer::instance.Get().Get();
    ASSERT_NE(hud, nullptr);
    const GameplaySoundsController* sounds = GameplaySoundsController::Instance.Get().Get();
    ASSERT_NE(sounds, nullptr) << "the level has its sound owner";
    ASSERT_TRUE(LevelToggle().autoLabel) << "a first run starts with auto fire on";

    ASSERT_TRUE(Click("GamePlay Canvas/Pause Button"));
    EXPECT_EQ(manager->GetCurrentGameState(), GameState::Pause);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ASSERT_NE(Find(kPause), nullptr) << "the pause screen is shown";
    EXPECT_EQ(Find("GamePlay Canvas"), nullptr);
    const PauseManager* pause = Find(kPause)->GetComponent<PauseManager>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(Find(std::string(kPause) + "/Skip Button/SKIP LEVEL Label")->GetComponent<engine::Text>()->GetText(),
              "SKIP LEVEL 1 TO LEVEL 2");
    // Game time stands still: the level's countdown does not move.
    const double frozen = engine::Time::ScaledTime();
    const std::int32_t secondsLeft = hud->timer;
    engine.RunFrames(120);
    EXPECT_EQ(engine::Time::ScaledTime(), frozen);
    EXPECT_EQ(hud->timer, secondsLeft);

    // It shows the level's settings: full volumes, every sound on, auto fire on.
    const auto slider = [&](const char* row) {
        const engine::GameObject* found = Find(std::string(kSound) + "/" + row + "/Slider");
        return found ? found->GetComponent<engine::Slider>()->GetValue() : -1.0f;
    };
    EXPECT_FLOAT_EQ(slider("Master"), 1.0f);
    EXPECT_FLOAT_EQ(slider("Effects"), 1.0f);
    for (const char* row : {"Master", "Music", "Effects"})
        EXPECT_EQ(SwitchShows(*pause, std::string(kSound) + "/" + row + "/Switch"), true) << row;

    // The player turns the master volume down a step, the music off, and auto fire off on the controls tab.
    ASSERT_TRUE(Click(std::string(kSound) + "/Master/Down"));
    EXPECT_NEAR(slider("Master"), 0.9f, 1e-5f);
    EXPECT_NEAR(engine::AudioListener::GetVolume(), 0.9f, 1e-5f);
    ASSERT_TRUE(Click(std::string(kSound) + "/Music/Switch"));
    EXPECT_EQ(SwitchShows(*pause, std::string(kSound) + "/Music/Switch"), false);
    EXPECT_FALSE(sounds->MusicSource()->GetEnabled());
    EXPECT_TRUE(sounds->EffectSource()->GetEnabled());
    ASSERT_TRUE(Click(std::string(kPause) + "/Settings/Controls Tab"));
    EXPECT_EQ(Find(kSound), nullptr) << "one tab's page at a time";
    const std::string autoFire = std::string(kPause) + "/Settings/Pages/Controls/Auto Fire/Auto Fire Switch";
    EXPECT_EQ(SwitchShows(*pause, autoFire), true);
    ASSERT_TRUE(Click(autoFire));
    EXPECT_EQ(SwitchShows(*pause, autoFire), false);
    EXPECT_EQ(Preferences::GetInt(Keys::AutoFireEnabled), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "still paused";

    ASSERT_TRUE(Click(std::string(kPause) + "/Resume Button"));
    EXPECT_EQ(manager->GetCurrentGameState(), GameState::GamePlay);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Find("Pause Canvas"), nullptr);
    const Shown toggle = LevelToggle();
    EXPECT_FALSE(toggle.toggleOn) << "the level's toggle shows what the pause screen chose";
    EXPECT_FALSE(toggle.autoLabel);
    EXPECT_TRUE(toggle.manualLabel);

    // The level plays on: game time runs and its countdown ticks.
    engine.RunFrames(150);
    EXPECT_GT(engine::Time::ScaledTime(), frozen + 2.0);
    EXPECT_LT(hud->timer, secondsLeft);
    EXPECT_EQ(manager->GetCurrentGameState(), GameState::GamePlay);

    // The settings are saved: the next level reads them from the file.
    const std::optional<GameData> saved = PlayerDataManager::GetSettings();
    ASSERT_TRUE(saved.has_value());
    EXPECT_NEAR(saved->MasterVolume, 0.9f, 1e-5f);
    EXPECT_FALSE(saved->musicVolume);
    EXPECT_TRUE(saved->sfxVolume);
    EXPECT_FALSE(saved->AutoFire);

    // Pausing again shows what was chosen; resuming from it leaves the state as it was.
    ASSERT_TRUE(Click("GamePlay Canvas/Pause Button"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(SwitchShows(*pause, autoFire), false);
    ASSERT_TRUE(Click(std::string(kPause) + "/Settings/Sound Tab"));
    EXPECT_NEAR(slider("Master"), 0.9f, 1e-5f);
    EXPECT_EQ(SwitchShows(*pause, std::string(kSound) + "/Music/Switch"), false);
    ASSERT_TRUE(Click(std::string(kPause) + "/Resume Button"));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(manager->GetCurrentGameState(), GameState::GamePlay);
    EXPECT_EQ(log.Messages(engine::LogType::Error), std::vector<std::string>{});
}

TEST_F(GameplayPauseTest, TheButtonsOfTheScreensThatShowTheMediumRectangleAdStayClearOfIt) {
    // The briefing, the pause screen and the result screen show the medium rectangle where the boot scene's ads
    // put it; an ad takes the clicks over it, so no button of those screens may sit under it.
    std::ifstream bootFile(kAssets / "scenes/Boot.scene.json");
    const engine::Json boot = engine::Json::parse(bootFile);
    std::string positionName;
    const std::function<void(const engine::Json&)> look = [&](const engine::Json& j) {
        if (j.is_object()) {
            if (const auto p = j.find("bannerAdPosition"); p != j.end() && p->is_array() && p->size() > 1)
                positionName = (*p)[1].get<std::string>();
            for (const auto& [key, value] : j.items())
                look(value);
        } else if (j.is_array()) {
            for (const engine::Json& value : j)
                look(value);
        }
    };
    look(boot);
    const std::vector<std::string> positions = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                                "BottomLeft", "BottomRight", "Center"};
    const auto found = std::find(positions.begin(), positions.end(), positionName);
    ASSERT_NE(found, positions.end()) << "the boot scene's medium rectangle position '" << positionName << "'";
    engine::AdState rectangle;
    rectangle.size = engine::AdSize::MediumRectangle();
    rectangle.position = static_cast<engine::AdPosition>(found - positions.begin());

    const auto expectClear = [&](const std::string& canvasPath) {
        const engine::GameObject* canvas = Find(canvasPath);
        ASSERT_NE(canvas, nullptr) << canvasPath << " is shown";
        const engine::Screen& screen = engine.GetService<engine::Screen>();
        const auto width = static_cast<float>(screen.GetWidth()), height = static_cast<float>(screen.GetHeight());
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
        engine::AdService::BannerRect(rectangle, width, height, x, y, w, h);
        int buttons = 0;
        for (const engine::Button* button : canvas->GetComponentsInChildren<engine::Button>()) {
            const std::array<engine::Vector3, 4> corners =
                button->GetGameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(); // bottom-left
            const float left = corners[0].x, right = corners[2].x;
            const float top = height - corners[2].y, bottom = height - corners[0].y;
            EXPECT_FALSE(left < x + w && x < right && top < y + h && y < bottom)
                << canvasPath << ": the ad covers " << button->GetGameObject().GetName();
            ++buttons;
        }
        EXPECT_GT(buttons, 0) << canvasPath;
    };

    engine.GetService<engine::Screen>().SetResolution(1280, 720);
    engine::SceneManager& scenes = engine.GetSceneManager();
    ASSERT_TRUE(scenes.LoadSceneNow("Gameplay"));
    ASSERT_TRUE(RunUntil(2.0f, [&] {
        const GameManager* manager = GameManager::instance.Get().Get();
        return manager && manager->GetCurrentGameState() == GameState::Objective;
    }));
    expectClear("Objective Canvas");
    GameManager* manager = StartLevel();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(Click("GamePlay Canvas/Pause Button"));
    expectClear("Pause Canvas");
    ASSERT_TRUE(Click(std::string(kPause) + "/Resume Button"));
    manager->LevelCompleted();
    ASSERT_TRUE(RunUntil(4.0f, [&] { return Find("Complete Canvas") != nullptr; }));
    expectClear("Complete Canvas");
}

TEST_F(GameplayPauseTest, LeavingThePausedLevelLetsGameTimeRunAgain) {
    struct Case {
        const char* button;
        const char* scene;
    };
    // The restarted level is paused in its turn and left for the menu.
    for (const Case& c : {Case{"Restart Button", "Gameplay"}, Case{"Menu Button", "Menu"}}) {
        SCOPED_TRACE(c.button);
        ASSERT_NE(StartLevel(), nullptr);
        ASSERT_TRUE(Click("GamePlay Canvas/Pause Button"));
        ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
        ASSERT_TRUE(Click(std::string(kPause) + "/" + c.button));
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_TRUE(RunUntil(5.0f,
                             [&] {
                                 const GameManager* manager = GameManager::instance.Get().Get();
                                 return engine.GetSceneManager().GetActiveScene().GetName() == std::string(c.scene) &&
                                        (c.scene != std::string("Gameplay") ||
                                         (manager && manager->GetCurrentGameState() == GameState::Objective));
                             }))
            << "the " << c.scene << " scene comes up";
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
    EXPECT_EQ(log.Messages(engine::LogType::Error), std::vector<std::string>{});
}

/// The loudest sample the last frame mixed (0 without audio).
float LastMixPeak() {
    const engine::AudioSystem* audio = engine::AudioSystem::Find();
    float peak = 0.0f;
    if (audio)
        for (const float v : audio->MixedSamples())
            peak = std::max(peak, std::abs(v));
    return peak;
}

/// Whether `source` sounds the clip of file `file` (under assets/music/).
bool Sounds(const engine::AudioSource* source, const std::string& file) {
    return source && source->IsPlaying() && source->clip && source->clip->GetPath() == "music/" + file;
}

TEST_F(GameplayPauseTest, TheMenuAndTheLevelPlayTheirMusicAsTheMusicSettingsSay) {
    engine::SceneManager& scenes = engine.GetSceneManager();
    ASSERT_TRUE(scenes.LoadSceneNow("Menu"));
    engine.RunFrames(3);
    SettingsManager* owner = SettingsManager::Instance.Get().Get();
    ASSERT_NE(owner, nullptr) << "the menu makes the run's settings owner";
    const engine::AudioSource* menuMusic = owner->MusicSource();
    EXPECT_TRUE(Sounds(menuMusic, "menu_theme.wav")) << "the menu plays its music";
    EXPECT_GT(LastMixPeak(), 0.01f) << "and it is heard";

    // The level replaces the menu's music with its own; pausing stops game time, not the music.
    ASSERT_NE(StartLevel(), nullptr);
    EXPECT_EQ(owner->MusicSource(), nullptr) << "the menu's music went with the menu";
    const engine::AudioSource* levelMusic = GameplaySoundsController::Instance.Get()->MusicSource();
    EXPECT_TRUE(Sounds(levelMusic, "level_tension.wav"));
    EXPECT_GT(LastMixPeak(), 0.01f);
    ASSERT_TRUE(Click("GamePlay Canvas/Pause Button"));
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    const float before = levelMusic->GetTime();
    engine.RunFrames(30);
    EXPECT_TRUE(Sounds(levelMusic, "level_tension.wav")) << "the music plays on under the pause screen";
    EXPECT_NEAR(levelMusic->GetTime() - before, 0.5f, 0.05f);

    // The pause screen's music controls: the slider sets its volume; the switch silences it and brings it back.
    Find(std::string(kSound) + "/Music/Slider")->GetComponent<engine::Slider>()->SetValue(0.25f);
    EXPECT_FLOAT_EQ(levelMusic->volume, 0.25f);
    ASSERT_TRUE(Click(std::string(kSound) + "/Music/Switch"));
    EXPECT_FALSE(levelMusic->IsPlaying());
    EXPECT_FALSE(engine::AudioSystem::Current().HasVoices(*levelMusic)) << "nothing of it is mixed";
    ASSERT_TRUE(Click(std::string(kSound) + "/Music/Switch"));
    EXPECT_TRUE(Sounds(levelMusic, "level_tension.wav")) << "switched on again, the music is heard at once";
    ASSERT_TRUE(Click(std::string(kPause) + "/Resume Button"));
    // Past the clip's length in game time (the playlist's next turn), the music runs on without starting over.
    engine.RunFrames(60 * 40);
    EXPECT_TRUE(Sounds(levelMusic, "level_tension.wav"));

    // Music off, then back to the menu: the menu's music stays silent; at a lower volume it plays at that volume.
    ASSERT_TRUE(Click("GamePlay Canvas/Pause Button"));
    ASSERT_TRUE(Click(std::string(kSound) + "/Music/Switch"));
    ASSERT_TRUE(Click(std::string(kPause) + "/Menu Button"));
    ASSERT_TRUE(RunUntil(5.0f, [&] { return scenes.GetActiveScene().GetName() == std::string("Menu"); }));
    engine.RunFrames(3);
    ASSERT_EQ(SettingsManager::Instance.Get().Get(), owner) << "one settings owner for the whole run";
    ASSERT_NE(owner->MusicSource(), nullptr) << "it took the new menu's music source";
    EXPECT_FALSE(owner->MusicSource()->IsPlaying()) << "the music is switched off";
    owner->LiveSettings()->musicVolume = true;
    ASSERT_TRUE(scenes.LoadSceneNow("Menu"));
    engine.RunFrames(3);
    EXPECT_TRUE(Sounds(owner->MusicSource(), "menu_theme.wav"));
    EXPECT_FLOAT_EQ(owner->MusicSource()->volume, 0.25f);
    EXPECT_EQ(log.Messages(engine::LogType::Error), std::vector<std::string>{});
}

// The level's auto-fire toggle shows the auto fire the player has when the level starts and after each press.
struct AutoFireCase {
    const char* name;
    std::optional<int> stored; ///< "AutoFireEnabled" before the level; nothing: the game's first run
    bool on;                   ///< auto fire the level starts with
};

class GameplayAutoFireTest : public GameplayPauseFixture, public ::testing::TestWithParam<AutoFireCase> {};

TEST_P(GameplayAutoFireTest, TheToggleShowsTheAutoFireThePlayerHas) {
    const AutoFireCase& c = GetParam();
    if (c.stored) {
        Preferences::SetInt(Keys::DefaultAutoFire, 1); // not the first run
        Preferences::SetInt(Keys::AutoFireEnabled, *c.stored);
    }
    ASSERT_NE(StartLevel(), nullptr);
    for (const bool expected : {c.on, !c.on, c.on}) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(Preferences::GetInt(Keys::AutoFireEnabled), expected ? 1 : 0) << "what the player's gun obeys";
        const Shown shown = LevelToggle();
        EXPECT_EQ(shown.toggleOn, expected);
        EXPECT_EQ(shown.autoLabel, expected);
        EXPECT_EQ(shown.manualLabel, !expected);
        EXPECT_EQ(GameplaySoundsController::Instance.Get()->LiveSettings()->AutoFire, expected);
        ASSERT_TRUE(Click("GamePlay Canvas/Auto Fire Toggle"));
    }
}

INSTANTIATE_TEST_SUITE_P(AtTheStart, GameplayAutoFireTest,
                         ::testing::Values(AutoFireCase{"FirstRun", std::nullopt, true},
                                           AutoFireCase{"StoredOn", 1, true}, AutoFireCase{"StoredOff", 0, false}),
                         [](const ::testing::TestParamInfo<AutoFireCase>& info) { return info.param.name; });

} // namespace
} // namespace tessaryn
