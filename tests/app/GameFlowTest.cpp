// The whole game from its first scene, headless, through the real hit test of the UI: the boot scene goes on to the
// menu keeping the ads object, PLAY leads through the loading screen into the gameplay scene, the briefing's start
// button starts the level, the first two soldiers come and fight the player, and a kill shows on the counters and
// the HUD.

#include "app/GameRegistration.h"

#include "ai/Core/NavMeshAIController.h"
#include "ai/Health/AICharacterHealth.h"
#include "frontend/Ads/AdsController.h"
#include "level/Flow/GameManager.h"
#include "level/Flow/HudDataDisplayer.h"
#include "level/FrontendLinks.h"
#include "level/Spawning/LevelManager.h"
#include "player/Health/FPHealth.h"

#include "platform/ads/AdService.h"
#include "platform/animation/AnimationAssetLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerNames.h"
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
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Text.h"
#include "platform/window/ImageFiles.h"

#include "tests/app/ShippedAssets.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tessaryn {
namespace {

using namespace Quorvane;

const std::filesystem::path kAssets = engine::test::SourceDir() / "assets";

class GameFlowTest : public ::testing::Test {
protected:
    GameFlowTest() {
        engine::Log::SetStderrEnabled(false);
        EXPECT_EQ(RegisterAllTypes(), "");
        engine::Preferences::SetCurrent(std::make_shared<engine::PreferenceStore>());
        engine::DataFolder::SetCurrent(engine::DataFolder(data.Path()));
        // The build list, in its order.
        for (const char* name : {"Boot", "Menu", "Gameplay"})
            engine.GetSceneManager().AddScene(name,
                                              std::make_shared<engine::SceneFileSource>(
                                                  kAssets / "scenes" / (std::string(name) + ".scene.json"), assets));
    }
    ~GameFlowTest() override { engine::Log::SetStderrEnabled(true); }

    /// Runs frames until `done` holds; false when it did not within `seconds` of game time.
    bool RunUntil(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            engine.RunFrames(1);
        }
        return done();
    }
    std::string ActiveScene() { return engine.GetSceneManager().GetActiveScene().GetName(); }
    void Click(const std::string& path) {
        ASSERT_TRUE(engine.GetService<engine::EventSystem>().ClickByPath(path)) << path;
        engine.RunFrames(2);
    }
    static std::vector<VeloranFPSRuntime::AIModules::NavMeshAIController*> Soldiers() {
        return engine::GameObject::FindObjectsOfType<VeloranFPSRuntime::AIModules::NavMeshAIController>();
    }

    engine::LogCapture log;
    engine::test::TempFolder data{"game_flow"}; ///< the player's data files (outlives the engine)
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
    ShippedAssets shipped{engine}; ///< the loaders point at the shipped assets while the test runs
    std::shared_ptr<engine::AssetDatabase> assets = std::make_shared<engine::AssetDatabase>(kAssets);
};

TEST_F(GameFlowTest, FromBootThroughTheMenuIntoALevelWhoseFirstSoldiersFightAndWhoseKillShowsOnTheHud) {
    ASSERT_TRUE(engine.GetSceneManager().LoadSceneNow("Boot"));
    ASSERT_NE(engine::GameObject::FindObjectOfType<AdsController>(), nullptr);
    ASSERT_TRUE(RunUntil(2.0f, [&] { return ActiveScene() == "Menu"; })) << "the boot scene goes on to the menu";
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<AdsController>().size(), 1u) << "the ads object lives on";

    engine.RunFrames(20); // the menu's default panel opens 0.1 s after it starts
    Click("Menu Canvas/Main Menu Canvas/Play");
    ASSERT_TRUE(RunUntil(20.0f, [&] { return ActiveScene() == "Gameplay"; })) << "the loading screen loads the level";
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<AdsController>().size(), 1u);

    GameManager* manager = nullptr;
    ASSERT_TRUE(RunUntil(2.0f, [&] {
        manager = GameManager::instance.Get().Get();
        return manager && manager->GetCurrentGameState() == GameState::Objective;
    })) << "the briefing comes up";
    engine.RunFrames(30);
    // The briefing shows the medium rectangle (as here, through the ads manager the level calls), which takes the
    // clicks over it as a real one does: it must leave the start button free, at the window's size and at a
    // smaller one. (Shown again here: the ads manager's start-up sequence, still running this early, may have put
    // its own banner in place.)
    ILevelAds* levelAds = GameLinks::Find<ILevelAds>();
    ASSERT_NE(levelAds, nullptr);
    levelAds->ShowAdmobBanner(BannerAdType::MEDIUM_RECTANGE, 1);
    const engine::AdState* rectangle = nullptr;
    ASSERT_TRUE(RunUntil(2.0f, [&] {
        rectangle = nullptr;
        const engine::AdService& ads = engine.GetService<engine::AdService>();
        for (const engine::AdId id : ads.Ads())
            if (const engine::AdState* state = ads.Find(id);
                state && state->visible && state->loaded && state->size == engine::AdSize::MediumRectangle())
                rectangle = state;
        return rectangle != nullptr;
    })) << "the medium rectangle shows";
    for (const auto& [width, height] : {std::pair{1280.0f, 720.0f}, std::pair{960.0f, 540.0f}}) {
        engine.GetService<engine::Screen>().SetResolution(static_cast<int>(width), static_cast<int>(height));
        engine.RunFrames(1);
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
        engine::AdService::BannerRect(*rectangle, width, height, x, y, w, h);
        const engine::GameObject* start =
            engine.GetService<engine::EventSystem>().FindByPath("Objective Canvas/Start Button");
        ASSERT_NE(start, nullptr);
        const std::array<engine::Vector3, 4> corners =
            start->GetComponent<engine::RectTransform>()->GetWorldCorners(); // from the bottom-left
        const float left = corners[0].x, right = corners[2].x;
        const float top = height - corners[2].y, bottom = height - corners[0].y;
        const bool overlaps = left < x + w && x < right && top < y + h && y < bottom;
        EXPECT_FALSE(overlaps) << width << " x " << height << ": the ad covers the start button";
    }
    engine.GetService<engine::Screen>().SetResolution(1280, 720);
    engine.RunFrames(1);
    Click("Objective Canvas/Start Button");
    EXPECT_EQ(manager->GetCurrentGameState(), GameState::GamePlay);
    ASSERT_TRUE(manager->levelManager);
    const engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr) << "the level placed the player";
    auto* health = player->GetComponent<VeloranFPSRuntime::FPHealth>();
    ASSERT_NE(health, nullptr);

    // The first two soldiers come a few seconds in, not at once.
    engine.RunFrames(60 * 4);
    EXPECT_EQ(Soldiers().size(), 0u);
    ASSERT_TRUE(RunUntil(8.0f, [&] { return Soldiers().size() == 2u; })) << "two soldiers come";
    // They find the player and fight: one of them shoots at it, and it is hurt.
    const float full = health->GetHealth();
    EXPECT_TRUE(RunUntil(40.0f, [&] { return health->GetHealth() < full; })) << "the soldiers hurt the player";
    bool shooting = false;
    for (const auto* soldier : Soldiers())
        shooting = shooting || soldier->GetActiveBehaviour() == "Shoot";
    EXPECT_TRUE(shooting);

    EXPECT_GT(health->GetHealth(), 0.0f) << "the first hit does not end the level";
    EXPECT_EQ(manager->GetCurrentGameState(), GameState::GamePlay);

    const HudDataDisplayer* hud = HudDataDisplayer::instance.Get().Get();
    ASSERT_NE(hud, nullptr);
    const std::string before = hud->totalEnemiesRemaing->GetText();
    auto* victim = Soldiers().front()->GetGameObject().GetComponent<VeloranFPSRuntime::AIModules::AICharacterHealth>();
    ASSERT_NE(victim, nullptr);
    victim->TakeDamage(10000.0f, victim->GetTransform().GetPosition());
    ASSERT_TRUE(RunUntil(10.0f, [&] { return manager->levelManager->GetEnemyKilledCounter() == 1; }))
        << "the dead soldier is removed and counted";
    engine.RunFrames(2);
    EXPECT_NE(hud->totalEnemiesRemaing->GetText(), before) << "the HUD counts the kill";
    EXPECT_EQ(log.Messages(engine::LogType::Error), std::vector<std::string>{});
}

} // namespace
} // namespace tessaryn
