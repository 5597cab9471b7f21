/*
 * Checks the in-level display: the countdown, enemies left, health, bullets and grenades. A HUD is
 * built by hand on top of a started level, since it takes its time limit and enemy total from the
 * level table when it starts. From then on it ticks by itself, is told to refresh, or receives
 * values through the HUD contract, and a countdown reaching zero feeds back into the game manager
 * as a failure.
 */
#include "FlowFixture.h"

#include "level/Flow/HudDataDisplayer.h"
#include "level/Spawning/LevelManager.h"

#include "gamedata/PreferenceKeys.h"
#include "gamedata/managers/GamePlayDataManager.h"
#include "weapons/Ammo/AmmoSystem.h"

#include "foundation/GameContract/RecordingGame.h"

namespace Quorvane::test {
namespace {

using VeloranFPSRuntime::GameContract::GameContracts;
using VeloranFPSRuntime::GameContract::RecordingGame;

// The pointers refer to components owned by the engine's objects and are null until StartHud has
// run.
class HudTest : public FlowTest {
protected:
    /// The gameplay scene, played: the HUD starts with the gameplay canvas, after the level was instantiated.
    HudDataDisplayer& StartHud() {
        engine::Preferences::SetInt(PreferenceKeys::FirstTime, 1);
        GameManager& manager = LoadGameplay();
        Advance(0.4f);
        manager.StartGame();
        engine::GameObject* go = Object("HUD", false);
        // The object is inactive while its table and texts are assigned; activating it and
        // stepping once then runs its start-up with everything in place.
        hud = go->AddComponent<HudDataDisplayer>();
        hud->modeAllLevels = engine::AssetRef<ModeAllLevels>(&table);
        hud->timeRemaing = time = Object("Time")->AddComponent<engine::Text>();
        hud->totalEnemiesRemaing = enemies = Object("Enemies")->AddComponent<engine::Text>();
        hud->grenadeRemaing = grenades = Object("Grenades")->AddComponent<engine::Text>();
        hud->bulletsRemaing = bullets = Object("Bullets")->AddComponent<engine::Text>();
        go->SetActive(true);
        engine.Step(0.05f); // Start
        return *hud;
    }

    HudDataDisplayer* hud = nullptr;
    engine::Text* time = nullptr;
    engine::Text* enemies = nullptr;
    engine::Text* grenades = nullptr;
    engine::Text* bullets = nullptr;
};

// A "0" is put before the minutes whatever their size, and seconds are not padded. So 125 s is 2
// minutes and 5 seconds, "02 : 5", and 600 s becomes "010 : 0".
TEST(HudTimeText, MinutesGetALeadingZeroAndSecondsNone) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (const Case& c : {Case{125, "02 : 5"}, Case{124, "02 : 4"}, Case{600, "010 : 0"}, Case{59, "00 : 59"},
                          Case{60, "01 : 0"}, Case{0, "00 : 0"}}) {
        EXPECT_EQ(HudDataDisplayer::TimeText(c.seconds), c.text) << c.seconds;
    }
}

// The first tick takes 125 to 124 between 0.2 and 0.3 s, and one follows each second. After 123
// more the display reads 1, and the next tick reaches 0, fails the level and cancels the repeating
// call.
TEST_F(HudTest, TheCountdownTicksFromAQuarterSecondAndItsEndFailsTheLevel) {
    HudDataDisplayer& h = StartHud();
    EXPECT_EQ(h.timer, 125);
    Watch(*live.manager);
    Advance(0.2f);
    EXPECT_EQ(time->GetText(), "");
    Advance(0.1f);
    EXPECT_EQ(time->GetText(), "02 : 4");
    EXPECT_EQ(h.min, 2);
    EXPECT_EQ(h.sec, 4);
    // The pause screen's time scale of 0 holds it.
    engine::Time::SetTimeScale(0.0f);
    // Frames still run at scale 0, but scaled time stands still, so no tick falls due.
    Advance(3.0f);
    EXPECT_EQ(time->GetText(), "02 : 4");
    engine::Time::SetTimeScale(1.0f);
    Advance(123.0f);
    EXPECT_EQ(time->GetText(), "00 : 1");
    EXPECT_TRUE(announced.empty());
    Advance(1.0f);
    EXPECT_EQ(time->GetText(), "00 : 0");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].StateId, GameState::Fail);
    EXPECT_FALSE(h.IsInvoking("TimerCountDown"));
}

// From 3 the countdown reaches 0 on its third tick, a little over 2 s in and before the result
// screen at 3 s. The failure it asks for is ignored because the level is already completed.
TEST_F(HudTest, TheCountdownEndingAfterCompletionChangesNothing) {
    HudDataDisplayer& h = StartHud();
    h.timer = 3;
    live.manager->LevelCompleted();
    Advance(3.1f);
    EXPECT_EQ(state.CurrentGameState, GameState::Complete);
    Advance(1.0f);
    EXPECT_EQ(time->GetText(), "00 : 0");
    EXPECT_EQ(state.CurrentGameState, GameState::Complete);
    EXPECT_FALSE(h.IsInvoking("TimerCountDown"));
}

TEST_F(HudTest, EnemiesLeftAreTheLevelsTotalLessTheKills) {
    // Must exist before the HUD starts, because the first text already subtracts its kills. The
    // level's total is 6, giving 6 - 2 = 4 and later 6 - 5 = 1.
    RecordingGame counters; // the level's counters
    counters.enemiesKilled = 2;
    HudDataDisplayer& h = StartHud();
    EXPECT_EQ(enemies->GetText(), "4");
    counters.enemiesKilled = 5;
    h.ShowRemainingEnemyCount();
    EXPECT_EQ(enemies->GetText(), "1");
}

TEST_F(HudTest, ThePlayersHealthIsTheLevelManagersCopy) {
    HudDataDisplayer& h = StartHud();
    h.healthSlider = Object("Health bar")->AddComponent<engine::Slider>();
    // The range is set first so that 62.5 lies within it.
    h.healthSlider->SetRange(0.0f, 100.0f);
    engine::Text* text = Object("Health")->AddComponent<engine::Text>();
    h.playerHealth = text;
    engine::GameObject* level = Object("Level", false);
    LevelManager* manager = level->AddComponent<LevelManager>();
    level->SetActive(true);
    manager->playerHealth = 62.5f;
    h.ShowPlayerHealth();
    EXPECT_EQ(h.healthSlider->GetValue(), 62.5f);
    EXPECT_EQ(text->GetText(), "62.5");
}

// The counter shows the ammo count, 3, not the maximum of 5, and each refresh also writes that
// count to the stored item amount.
TEST_F(HudTest, BulletsAndGrenadesArriveThroughTheHudContractWhileEnabled) {
    StartHud();
    auto* stock = Object("Grenade thrower")->AddComponent<VeloranFPSRuntime::WeaponModules::AmmoSystem>();
    stock->maxAmmoCount = 5;
    stock->ammoCount = 3;
    GameContracts::Hud().SetGrenadeStock(stock);
    GameContracts::Hud().ShowGrenadeCounter();
    EXPECT_EQ(grenades->GetText(), "3");
    EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Grenade), 3) << "thrown grenades are gone for good";
    stock->ammoCount = 2;
    GameContracts::Hud().ShowGrenadeCounter();
    EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Grenade), 2);

    GameContracts::Hud().ShowRemainingBullets(12);
    EXPECT_EQ(bullets->GetText(), "12");
    // Disabling takes the HUD off the contract, so the 11 sent next never reaches the text.
    hud->SetEnabled(false);
    GameContracts::Hud().ShowRemainingBullets(11);
    EXPECT_EQ(bullets->GetText(), "12");
}

} // namespace
} // namespace Quorvane::test
