// The shipped gameplay scene's level flow, loaded from its file: it loads cleanly, the briefing comes up, the start
// button instantiates the first level's template, and the buttons drive the game manager by name from one screen to
// the next.

#include "level/Flow/GameManager.h"
#include "level/Flow/HudDataDisplayer.h"
#include "level/Flow/LevelComplete.h"
#include "level/LevelTypes.h"
#include "level/Spawning/LevelManager.h"

#include "gamedata/GameDataTypes.h"
#include "gamedata/PreferenceKeys.h"

#include "ai/AITypes.h"
#include "player/PlayerTypes.h"
#include "weapons/WeaponsTypes.h"

#include "foundation/FoundationTypes.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerNames.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelTypes.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/material/Texture2D.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/PlatformTypes.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"
#include "platform/terrain/TerrainTypes.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"
#include "platform/window/ImageFiles.h"

#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Quorvane::test {
namespace {

const std::filesystem::path kAssets = engine::test::SourceDir() / "assets";

// Sets up the engine with the real component types and asset folders but with empty player data.
// Registration and folder settings come in the constructor because Load builds the scene from its
// file and needs them in place.
class GameplaySceneTest : public ::testing::Test {
protected:
    GameplaySceneTest() {
        engine::Log::SetStderrEnabled(false);
        // Everything the level templates' player, enemies and props are made of, as the executable registers it.
        engine::RegisterPlatformTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterAudioTypes();
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterNavigationTypes();
        engine::RegisterTerrainTypes();
        engine::RegisterModelTypes();
        VeloranFPSRuntime::RegisterFoundationTypes();
        RegisterGameDataTypes();
        VeloranFPSRuntime::RegisterPlayerTypes();
        VeloranFPSRuntime::RegisterWeaponsTypes();
        VeloranFPSRuntime::RegisterAITypes();
        RegisterLevelTypes();
        engine::ModelLibrary::SetAssetsFolder(kAssets);
        engine::AnimationAssetLoader::SetAssetsFolder(kAssets.string());
        engine::AudioClip::SetAssetsFolder(kAssets);
        engine::Texture2D::SetLoader(engine::ImageFiles::MakeLoader(kAssets.string()));
        engine::NavMeshBake::SetAssetsFolder(kAssets); // the scene's world loads its baked navigation mesh
        // Each problem is recorded as a separate non-fatal failure, so one run lists everything
        // wrong with the layer file.
        for (const std::string& problem : engine::LayerNames::Load((kAssets / "layers.json").string()))
            ADD_FAILURE() << problem;
        engine.GetService<engine::InputSystem>().LoadAsset(kAssets / "input/Player.inputactions.json");
        // A new store and a temporary data folder for each test mean no progress carries over from
        // one test to the next.
        engine::Preferences::SetCurrent(std::make_shared<engine::PreferenceStore>());
        engine::DataFolder::SetCurrent(engine::DataFolder(data.Path()));
        // Marks a later run while leaving the level index unset, so play begins at the first
        // level.
        engine::Preferences::SetInt(PreferenceKeys::FirstTime, 1);
    }
    // The loaders and folders are process-wide settings that outlive the fixture, so they are
    // reset for tests that run afterwards in the same program.
    ~GameplaySceneTest() override {
        engine::AnimationAssetLoader::SetAssetsFolder({});
        engine::AudioClip::SetAssetsFolder({});
        engine::Texture2D::SetLoader(nullptr);
        engine::Log::SetStderrEnabled(true);
    }

    // The scene must be added under its name before it can be loaded by that name. The result is
    // false when loading fails, so callers assert on it before touching any object.
    bool Load() {
        engine.GetSceneManager().AddScene(
            "Gameplay", std::make_shared<engine::SceneFileSource>(kAssets / "scenes/Gameplay.scene.json", assets));
        return engine.GetSceneManager().LoadSceneNow("Gameplay");
    }
    /// The state canvases whose objects are active.
    static std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        // The search without an argument returns active objects only. The suffix includes a space,
        // so "Pause Canvas" counts while an object called just "Canvas" would not.
        for (const engine::Canvas* canvas : engine::GameObject::FindObjectsOfType<engine::Canvas>())
            if (canvas->GetGameObject().GetName().ends_with(" Canvas"))
                shown.push_back(canvas->GetGameObject().GetName());
        return shown;
    }
    /// Clicks the button `name` under the canvas `canvasName`.
    static void Click(const std::string& canvasName, const std::string& name) {
        const engine::GameObject* canvas = engine::GameObject::Find(canvasName);
        // A fatal assertion in a helper only returns from the helper; the calling test continues
        // and will usually fail at its next check.
        ASSERT_NE(canvas, nullptr) << canvasName;
        // Searching under one canvas matters because button names repeat: both the fail and the
        // revive canvas have a "Revive Button". The first match wins.
        for (engine::Button* button : canvas->GetComponentsInChildren<engine::Button>())
            if (button->GetGameObject().GetName() == name) {
                // Raises the click event directly, with no pointer input involved. The bound
                // handlers run before this returns, so callers can check the screens without
                // stepping.
                button->onClick.Raise();
                return;
            }
        ADD_FAILURE() << "no button " << name << " on " << canvasName;
    }
    void Advance(float seconds) {
        // Adding 0.5 rounds to the nearest step count. 0.4 s gives 8 steps, where plain truncation
        // could drop one through floating-point error.
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i)
            engine.Step(0.05f);
    }

    // Members are built in declaration order and destroyed in reverse, so the capture is present
    // before the engine starts and still there while it shuts down.
    engine::LogCapture log;
    engine::test::TempFolder data{"gameplay_scene"}; ///< the player's data files (outlives the engine)
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
    std::shared_ptr<engine::AssetDatabase> assets = std::make_shared<engine::AssetDatabase>(kAssets);
};

// Walks the screens in the order a player would meet them. Each comparison is against the full
// list of visible canvases, so a screen that fails to close is caught as well as one that fails to
// open.
TEST_F(GameplaySceneTest, TheShippedScenesButtonsLeadFromTheBriefingThroughPlayAndPause) {
    ASSERT_TRUE(Load());
    // Any entry counts here, warnings included. The message is evaluated only when the assertion
    // fails, so indexing the first entry is valid.
    ASSERT_EQ(log.Count(), 0u) << log.Entries()[0].message;
    GameManager* manager = GameManager::instance.Get().Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->CurrentGamePlayData.Get(), nullptr);
    // Passes the 0.3 s delay before the briefing.
    Advance(0.4f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Objective Canvas"});
    EXPECT_EQ(manager->GetCurrentGameState(), GameState::Objective);
    const engine::GameObject* heading = engine::GameObject::Find("Mission");
    ASSERT_NE(heading, nullptr);
    EXPECT_NE(heading->GetComponent<engine::Text>()->GetText(), "") << "the objective manager filled the briefing";

    // Going through the button tests the binding stored in the scene file, which calling StartGame
    // directly would skip.
    Click("Objective Canvas", "Start Button");
    EXPECT_EQ(manager->GetCurrentGameState(), GameState::GamePlay);
    ASSERT_TRUE(manager->levelManager) << "the first row's level template was instantiated";
    EXPECT_EQ(manager->levelManager->GetGameObject().GetName(), "Level Template 1 (Clone)");
    EXPECT_EQ(Shown(), std::vector<std::string>{"GamePlay Canvas"});
    Advance(0.5f);
    const HudDataDisplayer* hud = HudDataDisplayer::instance.Get().Get();
    ASSERT_NE(hud, nullptr) << "the HUD wakes with the play canvas";
    // Compares with the HUD's own current timer, so the check holds whatever time limit the level
    // has and however many ticks have passed.
    EXPECT_EQ(hud->timeRemaing->GetText(), HudDataDisplayer::TimeText(hud->timer));

    Click("GamePlay Canvas", "Pause Button");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Pause Canvas"});
    Click("Pause Canvas", "Resume Button");
    EXPECT_EQ(Shown(), std::vector<std::string>{"GamePlay Canvas"});
    // Called directly because no button leads to failure. From here the first revive button only
    // opens the revive screen, and the second one returns to play.
    manager->LevelFailed();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Fail Canvas"});
    Click("Fail Canvas", "Revive Button");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Revive Canvas"});
    Click("Revive Canvas", "Revive Button");
    EXPECT_EQ(manager->GetCurrentGameState(), GameState::GamePlay);
    // Only errors are checked at the end, unlike the stricter check straight after loading.
    EXPECT_EQ(log.Messages(engine::LogType::Error), std::vector<std::string>{});
}

// Follows the clip from the scene file's reference to the audio source that plays it.
TEST_F(GameplaySceneTest, TheResultScreenPlaysTheShippedMissionCompleteJingle) {
    ASSERT_TRUE(Load());
    // The argument includes inactive objects, which is needed because the result screen stays
    // hidden until the level is completed.
    const auto complete = engine::GameObject::FindObjectsOfType<LevelComplete>(true);
    ASSERT_EQ(complete.size(), 1u);
    const std::shared_ptr<engine::AudioClip> jingle = complete[0]->audioClipMissionComplete;
    ASSERT_NE(jingle, nullptr);
    EXPECT_EQ(jingle->GetPath(), "sounds/mission_complete.wav");
    EXPECT_GT(jingle->GetLength(), 1.0f) << "a jingle, not a blip";
    GameManager* manager = GameManager::instance.Get().Get();
    ASSERT_NE(manager, nullptr);
    Advance(0.4f);
    Click("Objective Canvas", "Start Button");
    // Opens the result screen directly instead of waiting out the 3 s that follow LevelCompleted.
    manager->ShowLevelCompletionPanel();
    // Two steps give the newly shown screen time to start and play its clip.
    Advance(0.1f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Complete Canvas"});
    const engine::AudioSource* source = complete[0]->audioSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    // Compares pointers, so the source must hold the very clip the scene assigned and not another
    // one from the same path.
    EXPECT_EQ(source->clip, jingle);
}

} // namespace
} // namespace Quorvane::test
