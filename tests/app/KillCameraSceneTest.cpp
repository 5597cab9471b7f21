// The shipped gameplay scene's kill camera, played headless in the first level: every enemy but the last is killed
// outright, the last one is put in front of the player at a chosen distance and given its finishing hit. From far
// away the bullet flies in slowed time with its own camera, time runs normally again, the enemy dies and the level
// ends on the result screen. While the bullet flies the player's crosshair, HUD panels and touch controls are off the
// screen, and so are the level's HUD and buttons; the next level's controls come up again. At middle range a streak
// flies, time slows, the enemy dies and time returns; up close the hit kills at once, with no bullet and no slowed
// time, and the level ends the same way.

#include "LastEnemyPlay.h"
#include "ShippedAssets.h"

#include "app/GameRegistration.h"

#include "level/Effects/ControlsFader.h"
#include "level/Effects/bulletCam.h"

#include "weapons/Hud/HudCanvasVisibility.h"

#include "foundation/GameContract/GameContract.h"

#include "gamedata/PreferenceKeys.h"

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>

namespace tessaryn {
namespace {

using Quorvane::bulletCam;
using Quorvane::ControlsFader;
using Quorvane::GameState;
using VeloranFPSRuntime::GameContract::GameContracts;

/// The player's HUD canvases drawn, of all there are (the crosshair is drawn with them, by the same rule).
std::pair<int, int> HudCanvasesShown() {
    int shown = 0, all = 0;
    for (auto* rule : engine::GameObject::FindObjectsOfType<VeloranFPSRuntime::UIModules::HudCanvasVisibility>()) {
        const engine::Canvas* canvas = rule->GetGameObject().GetComponent<engine::Canvas>();
        ++all;
        shown += canvas && canvas->GetEnabled() ? 1 : 0;
    }
    return {shown, all};
}

/// True while the scene's touch controls are switched on.
bool TouchControlsShown() {
    const ControlsFader* fader = ControlsFader::Instance->Get();
    const engine::Canvas* touch = fader ? fader->joystickCanvas.Get() : nullptr;
    return touch && touch->GetEnabled() && touch->GetGameObject().IsActiveInHierarchy();
}

/// True while the play screen (the level's HUD, pause button and fire-mode toggle) is drawn.
bool PlayScreenShown() {
    const ControlsFader* fader = ControlsFader::Instance->Get();
    const engine::Canvas* play = fader ? fader->controlsCanvas.Get() : nullptr;
    return play && play->GetEnabled() && play->GetGameObject().IsActiveInHierarchy();
}

class KillCameraSceneTest : public ::testing::Test {
protected:
    KillCameraSceneTest() {
        engine::Log::SetStderrEnabled(false);
        EXPECT_EQ(RegisterAllTypes(), "");
        engine::Preferences::SetCurrent(std::make_shared<engine::PreferenceStore>());
        engine::Preferences::SetInt(Quorvane::PreferenceKeys::FirstTime, 1);
        engine::Preferences::SetInt(Quorvane::PreferenceKeys::CurrentLevel, 0);
        engine.GetSceneManager().AddScene(
            "Gameplay", std::make_shared<engine::SceneFileSource>(kFolder / "scenes/Gameplay.scene.json", assets));
    }
    ~KillCameraSceneTest() override { engine::Log::SetStderrEnabled(true); }

    void RunFor(float seconds) { engine.RunFrames(LastEnemyPlay::Frames(seconds)); }

    const std::filesystem::path kFolder = ShippedAssets::Folder();
    engine::Engine engine{engine::EngineConfig{true, LastEnemyPlay::kFrame, 7}};
    const ShippedAssets shipped{engine};
    std::shared_ptr<engine::AssetDatabase> assets = std::make_shared<engine::AssetDatabase>(kFolder);
};

TEST_F(KillCameraSceneTest, FromFarTheBulletCameraRunsTimeReturnsTheEnemyDiesAndTheLevelCompletes) {
    const LastEnemyPlay play(engine);
    ASSERT_EQ(play.problem, "");
    bulletCam* cam = bulletCam::Instance->Get();
    ASSERT_NE(cam, nullptr) << "the gameplay scene has a kill camera";
    ASSERT_EQ(play.FaceAt(engine, 18.0f), "");
    ASSERT_GE(play.Distance(), 10.0f);
    const auto [hudBefore, hudCanvases] = HudCanvasesShown();
    ASSERT_GT(hudCanvases, 0) << "the player has HUD canvases";
    EXPECT_EQ(hudBefore, hudCanvases);
    EXPECT_TRUE(GameContracts::IsHudShown());
    ASSERT_TRUE(TouchControlsShown()) << "the controls fader holds the touch controls";
    ASSERT_TRUE(PlayScreenShown()) << "the controls fader holds the play screen";

    play.enemy->TakeDamage(play.enemy->health);
    EXPECT_FALSE(play.enemy->IsDead()) << "the finishing hit goes to the kill camera";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.02f);
    engine::GameObject* bullet = cam->bullet.Get();
    ASSERT_NE(bullet, nullptr) << "the bullet flies";
    const engine::Camera* lens = bullet->GetComponentInChildren<engine::Camera>();
    ASSERT_NE(lens, nullptr);
    EXPECT_GT(lens->depth, engine::Camera::Main()->depth) << "the bullet's camera draws over the player's";
    ASSERT_NE(cam->weaponCamera.Get(), nullptr) << "the kill camera took the player's weapon camera";
    EXPECT_FALSE(cam->weaponCamera.Get()->GetGameObject().GetActiveSelf());

    RunFor(2.0f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.02f) << "the flight is watched in slow motion";
    EXPECT_FALSE(play.enemy->IsDead());
    EXPECT_EQ(play.manager->GetCurrentGameState(), GameState::GamePlay);
    EXPECT_TRUE(cam->IsShotRunning());
    EXPECT_FALSE(GameContracts::IsHudShown()) << "no crosshair over the bullet's flight";
    EXPECT_EQ(HudCanvasesShown().first, 0) << "no HUD panels over the bullet's flight";
    EXPECT_FALSE(TouchControlsShown()) << "no touch controls over the bullet's flight";
    EXPECT_FALSE(PlayScreenShown()) << "no level HUD or buttons over the bullet's flight";
    for (int i = 0; i < LastEnemyPlay::Frames(4.0f) && !play.enemy->IsDead(); ++i)
        engine.RunFrames(1);
    EXPECT_TRUE(play.enemy->IsDead()) << "the bullet's arrival kills the enemy";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    ASSERT_TRUE(play.RunToResult(engine, 10.0f)) << "the result screen comes up";
    EXPECT_EQ(play.level->GetEnemyKilledCounter(), play.level->enemyToSpawn);
    RunFor(3.0f);
    ASSERT_NE(cam->blackScreenImage.Get(), nullptr);
    EXPECT_EQ(cam->blackScreenImage.Get()->color.a, 1.0f) << "the black fade ran";
    EXPECT_EQ(cam->bullet.Get(), nullptr) << "the bullet is gone";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(play.manager->GetCurrentGameState(), GameState::Complete);
    EXPECT_FALSE(cam->IsShotRunning()) << "the shot ended with the slowed time: only the result screen hides the HUD";

    // The next level starts with its own touch controls shown and a kill camera with no shot.
    ASSERT_TRUE(engine.GetSceneManager().LoadSceneNow("Gameplay"));
    engine.RunFrames(2);
    EXPECT_TRUE(TouchControlsShown());
    ASSERT_NE(bulletCam::Instance->Get(), nullptr);
    EXPECT_FALSE(bulletCam::Instance->Get()->IsShotRunning());
}

TEST_F(KillCameraSceneTest, AtMiddleRangeTheSlowMotionStreakKillsTimeReturnsAndTheLevelCompletes) {
    const LastEnemyPlay play(engine);
    ASSERT_EQ(play.problem, "");
    bulletCam* cam = bulletCam::Instance->Get();
    ASSERT_NE(cam, nullptr);
    ASSERT_EQ(play.FaceAt(engine, 7.0f), "");
    ASSERT_GT(play.Distance(), 4.0f);
    ASSERT_LT(play.Distance(), 10.0f);

    play.enemy->TakeDamage(play.enemy->health);
    EXPECT_FALSE(play.enemy->IsDead());
    EXPECT_NE(cam->SlowmotionEffect.Get(), nullptr) << "the streak flies";
    EXPECT_EQ(cam->bullet.Get(), nullptr);
    engine.RunFrames(1);
    EXPECT_FALSE(GameContracts::IsHudShown()) << "no crosshair over the streak";
    EXPECT_EQ(HudCanvasesShown().first, 0);
    EXPECT_FALSE(TouchControlsShown());
    EXPECT_FALSE(PlayScreenShown());
    RunFor(0.5f);
    EXPECT_TRUE(play.enemy->IsDead()) << "the streak's arrival kills the enemy";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.4f);
    ASSERT_TRUE(play.RunToResult(engine, 10.0f)) << "the result screen comes up";
    RunFor(3.0f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(cam->SlowmotionEffect.Get(), nullptr) << "the streak is gone";
    EXPECT_EQ(play.manager->GetCurrentGameState(), GameState::Complete);
}

TEST_F(KillCameraSceneTest, UpCloseTheHitKillsAtOnceWithNoBulletAndTheLevelCompletes) {
    const LastEnemyPlay play(engine);
    ASSERT_EQ(play.problem, "");
    bulletCam* cam = bulletCam::Instance->Get();
    ASSERT_NE(cam, nullptr);
    ASSERT_EQ(play.FaceAt(engine, 3.0f), "");
    ASSERT_LE(play.Distance(), 4.0f);

    play.enemy->TakeDamage(play.enemy->health);
    EXPECT_TRUE(play.enemy->IsDead());
    EXPECT_EQ(cam->bullet.Get(), nullptr);
    EXPECT_EQ(cam->SlowmotionEffect.Get(), nullptr);
    EXPECT_FALSE(cam->isBulletEffectStarted);
    EXPECT_FALSE(cam->IsShotRunning()) << "a close kill runs no shot";
    EXPECT_FALSE(TouchControlsShown()) << "the touch controls are put away all the same";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    ASSERT_TRUE(play.RunToResult(engine, 10.0f)) << "the result screen comes up";
    EXPECT_EQ(cam->blackScreenImage.Get()->color.a, 0.0f) << "no black fade after a close kill";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

} // namespace
} // namespace tessaryn
