/*
 * Runs the game manager through one level after another inside a stepped gameplay scene, checking
 * which state records it announces, when it announces them, and what it leaves in the preferences.
 * Tests write preferences first, because the manager reads its level index while the scene loads,
 * and then advance simulated time past the briefing delay before calling operations. Announcements
 * go out through a delegate that the screens and the test's own watcher both listen to. Leaving a
 * level also involves a recorded ads manager, which can hold the scene load back until an
 * interstitial closes.
 */
#include "FlowFixture.h"

#include "gamedata/PreferenceKeys.h"
#include "gamedata/managers/GamePlayDataManager.h"
#include "gamedata/records/GlobalGameData.h"
#include "gamedata/settings/GameplaySoundsController.h"

#include "level/Indicators/OffScreenIndicator.h"
#include "level/Objectives/ObjectiveManager.h"
#include "level/Spawning/LevelManager.h"

#include "foundation/GameContract/GameContract.h"

#include "platform/render/camera/Camera.h"

#include <functional>
#include <stdexcept>

namespace Quorvane::test {
namespace {

namespace Keys = PreferenceKeys;
using engine::Preferences;
using VeloranFPSRuntime::GameContract::GameContracts;

// Values are positional: state, loading time, destroy flag. Record(GameState::Loading, 1, false)
// is what leaving for the menu announces, while a next level announces Loading with 0 and true.
LevelSwitchData Record(GameState state, float loadingTime, bool destroyLoading) {
    return {state, loadingTime, destroyLoading};
}

// Both cases store level 2, so only the FirstTime key decides the outcome. Without it the index
// falls back to 0 and that 0 is written over the stored 2; with it the 2 survives.
TEST_F(FlowTest, FirstRunStartsAtTheFirstLevelAndLaterRunsKeepTheStoredIndex) {
    struct Case {
        const char* name;
        bool firstTimeSet;
        int storedLevel;
        int expectedLevel;
    };
    for (const Case& c : {Case{"first run", false, 2, 0}, Case{"later run", true, 2, 2}}) {
        SCOPED_TRACE(c.name);
        // Loading the scene writes FirstTime itself, so each case starts from empty preferences
        // rather than from what the previous pass stored.
        Preferences::DeleteAll();
        if (c.firstTimeSet) Preferences::SetInt(Keys::FirstTime, 1);
        Preferences::SetInt(Keys::CurrentLevel, c.storedLevel);
        Preferences::SetInt(Keys::HeadShot, 1);
        GameManager& manager = LoadGameplay();
        EXPECT_EQ(manager.currentLevelNo, c.expectedLevel);
        EXPECT_EQ(manager.CurrentLevelNo(), c.expectedLevel);
        EXPECT_EQ(Preferences::GetInt(Keys::CurrentLevel), c.expectedLevel);
        EXPECT_EQ(Preferences::GetInt(Keys::FirstTime), 1);
        EXPECT_EQ(Preferences::GetInt(Keys::HeadShot), 0) << "a badge left from the last level is not shown";
        EXPECT_EQ(GameManager::instance.Get().Get(), &manager);
    }
}

// The objective manager is wired by hand and must end up on the stored index 2 after a single
// step.
TEST_F(FlowTest, StartUpBuildsTheObjectivesOfTheLevelBeingPlayed) {
    Preferences::SetInt(Keys::FirstTime, 1);
    Preferences::SetInt(Keys::CurrentLevel, 2);
    GameManager& manager = LoadGameplay();
    engine::GameObject* go = Object("Objectives", false);
    auto* objectives = go->AddComponent<ObjectiveManager>();
    // The object stays inactive until its level table is assigned, so nothing in the component
    // wakes without the table.
    objectives->modeAllLevels = engine::AssetRef<ModeAllLevels>(&table);
    go->SetActive(true);
    manager.objectiveManager = objectives;
    engine.Step(0.05f);
    EXPECT_EQ(objectives->currentLevelNumber, 2);
}

// The order matters because a briefing announced before the screen manager subscribed would reach
// no screen. The first step and the 0.25 s bring the clock to 0.3 s with three subscribers and no
// announcement; the next 0.1 s lets the briefing through.
TEST_F(FlowTest, TheBriefingIsAnnouncedAfterTheScreensSubscribed) {
    RecordingAds ads;
    GameManager& manager = LoadGameplay();
    Watch(manager);
    engine.Step(0.05f); // Start: the manager's own handler, and the test's
    EXPECT_EQ(manager.CurrentGameStateDelegate.Count(), 2u);
    EXPECT_EQ(ads.calls, std::vector<std::string>{"HideBanner"});
    Advance(0.25f);
    EXPECT_EQ(manager.CurrentGameStateDelegate.Count(), 3u) << "the screen manager subscribes at 0.2 s";
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(state.CurrentGameState, GameState::None);
    Advance(0.1f);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], Record(GameState::Objective, 0, true));
    EXPECT_EQ(state.CurrentGameState, GameState::Objective);
    EXPECT_EQ(ads.calls.back(), "ShowAdmobBanner 3 1") << "the medium rectangle at position 1";
    EXPECT_EQ(ShownCanvases(), std::vector<std::string>{"Objective canvas"});
}

// Handlers can compare the old state with the new one because the record goes out before the state
// is stored. The steps run as one chain on one manager, so their order is part of the test.
TEST_F(FlowTest, EachOperationAnnouncesItsRecordAndThenStoresTheState) {
    GameManager& manager = LoadGameplay();
    Advance(0.4f);
    Watch(manager);
    // The handler sees the state stored before the announcement: the record is announced first.
    std::vector<GameState> storedWhenAnnounced;
    // This second handler samples the stored state during the announcement, which the list of
    // announced records alone can't show.
    manager.CurrentGameStateDelegate.Add(
        [&](LevelSwitchData) { storedWhenAnnounced.push_back(state.CurrentGameState); });
    struct Step {
        const char* name;
        std::function<void()> run;
        LevelSwitchData expected;
    };
    const std::vector<Step> steps = {
        {"StartGame", [&] { manager.StartGame(); }, Record(GameState::GamePlay, 0, true)},
        {"PauseGame", [&] { manager.PauseGame(); }, Record(GameState::Pause, 0, true)},
        {"ResumeGame", [&] { manager.ResumeGame(); }, Record(GameState::GamePlay, 0, true)},
        {"RevivePanel", [&] { manager.RevivePanel(); }, Record(GameState::Revive, 0, true)},
        {"ReviveRewarded", [&] { manager.ReviveRewarded(); }, Record(GameState::GamePlay, 0, true)},
        {"LevelFailed", [&] { manager.LevelFailed(); }, Record(GameState::Fail, 0, true)},
        {"GameReset", [&] { manager.GameReset(); }, Record(GameState::None, 1, true)},
    };
    // Carries the state from one step to the next: StartGame's handler must see Objective,
    // PauseGame's must see GamePlay, and so on down the table.
    GameState before = state.CurrentGameState;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        announced.clear();
        storedWhenAnnounced.clear();
        step.run();
        // Exactly one record per operation is required; a second announcement would make the
        // screens switch twice.
        ASSERT_EQ(announced.size(), 1u);
        EXPECT_EQ(announced[0], step.expected);
        ASSERT_EQ(storedWhenAnnounced.size(), 1u);
        EXPECT_EQ(storedWhenAnnounced[0], before);
        EXPECT_EQ(state.CurrentGameState, step.expected.StateId);
        EXPECT_EQ(GameContracts::Flow().GetCurrentGameState(), step.expected.StateId);
        before = state.CurrentGameState;
    }
    // The reset shows the briefing again 0.3 s later; until then the record holds None.
    announced.clear();
    // The two advances bracket the delay: at 0.25 s the state is still None, at 0.35 s the
    // briefing has been announced.
    Advance(0.25f);
    EXPECT_EQ(state.CurrentGameState, GameState::None);
    Advance(0.1f);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], Record(GameState::Objective, 0, true));

    // A plain announcement reaches the delegate and leaves the record alone.
    announced.clear();
    manager.SwitchGameState(Record(GameState::Pause, 0, true));
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(state.CurrentGameState, GameState::Objective);
}

// Other modules reach the manager through two lookups, one for the game flow contract and one for
// level skipping. Both must follow the enabled flag, so that callers find null instead of a
// disabled manager.
TEST_F(FlowTest, TheManagerAnswersTheToolkitAndThePauseScreenOnlyWhileEnabled) {
    GameManager& manager = LoadGameplay();
    Advance(0.4f);
    EXPECT_EQ(GameContracts::Find<VeloranFPSRuntime::GameContract::IGameFlow>(), &manager);
    EXPECT_EQ(GameLinks::Find<ILevelSkip>(), &manager);
    // The toolkit's player death fails the level through the contract.
    GameContracts::Flow().LevelFailed();
    EXPECT_EQ(state.CurrentGameState, GameState::Fail);
    // Disabling the component alone withdraws both registrations; the manager still exists here.
    manager.SetEnabled(false);
    EXPECT_EQ(GameContracts::Find<VeloranFPSRuntime::GameContract::IGameFlow>(), nullptr);
    EXPECT_EQ(GameLinks::Find<ILevelSkip>(), nullptr);
}

// The stored index 1 must select the second entry of levelsSpawnPoints, so the order of that list
// is the order of the levels.
TEST_F(FlowTest, StartingTheLevelInstantiatesItsTemplateAtTheOrigin) {
    Preferences::SetInt(Keys::FirstTime, 1);
    Preferences::SetInt(Keys::CurrentLevel, 1);
    GameManager& manager = LoadGameplay();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* level = engine::GameObject::CreateTemplate("Level " + std::to_string(i));
        // A position away from zero shows that the clone is placed at the origin instead of
        // inheriting the template's place.
        level->GetTransform().SetPosition({5.0f, 1.0f, 2.0f});
        manager.levelsSpawnPoints.push_back(engine::AssetRef<LevelManager>(level->AddComponent<LevelManager>()));
    }
    Advance(0.4f);
    // Templates must not register as the running level, even though each carries a LevelManager
    // component.
    ASSERT_EQ(LevelManager::Current(), nullptr);
    manager.StartGame();
    LevelManager* level = manager.levelManager.Get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetGameObject().GetName(), "Level 1 (Clone)");
    EXPECT_EQ(level->GetTransform().GetPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(LevelManager::Current(), level) << "the level's manager took its place";
}

// One template covers only index 0, so index 2 lies past the end of the list. The manager logs an
// error, leaves levelManager empty and still enters GamePlay.
TEST_F(FlowTest, ALevelIndexWithoutATemplateIsReportedAndStartsNothing) {
    Preferences::SetInt(Keys::FirstTime, 1);
    Preferences::SetInt(Keys::CurrentLevel, 2);
    GameManager& manager = LoadGameplay();
    manager.levelsSpawnPoints.push_back(
        engine::AssetRef<LevelManager>(engine::GameObject::CreateTemplate("Level 0")->AddComponent<LevelManager>()));
    Advance(0.4f);
    manager.StartGame();
    EXPECT_FALSE(manager.levelManager);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "levelsSpawnPoints has no level template for level index 2"));
    EXPECT_EQ(state.CurrentGameState, GameState::GamePlay) << "the state is announced all the same";
}

// The win is counted and the banner shown at once, while the state change waits. Measured from
// completion, the failure comes at 1 s, nothing is announced by 2.95 s, and Complete arrives by
// 3.05 s.
TEST_F(FlowTest, CompletionShowsTheResultAfterThreeSecondsAndBlocksALaterFailure) {
    RecordingAds ads;
    GameManager& manager = LoadGameplay();
    Advance(0.4f);
    manager.StartGame();
    Watch(manager);
    // Read beforehand so the check depends on the increase by one and not on the starting count.
    const std::int32_t wins = GamePlayDataManager::totalWins.Get();
    manager.LevelCompleted();
    EXPECT_TRUE(manager.isCompleted);
    EXPECT_EQ(GamePlayDataManager::totalWins.Get(), wins + 1);
    EXPECT_EQ(ads.calls.back(), "ShowAdmobBanner 3 1");
    // The player dies within the 3 s: ignored.
    Advance(1.0f);
    manager.LevelFailed();
    EXPECT_TRUE(announced.empty());
    Advance(1.95f);
    EXPECT_TRUE(announced.empty());
    Advance(0.1f);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], Record(GameState::Complete, 0, true));
    EXPECT_EQ(state.CurrentGameState, GameState::Complete);
}

// The block works in one direction only: completion stops a later failure, but an earlier failure
// does not stop completion. The state goes from Fail to Complete once the 3 s have passed.
TEST_F(FlowTest, AFailureBeforeCompletionIsReplacedByTheResultScreen) {
    GameManager& manager = LoadGameplay();
    Advance(0.4f);
    manager.StartGame();
    manager.LevelFailed();
    EXPECT_EQ(state.CurrentGameState, GameState::Fail);
    manager.LevelCompleted();
    Advance(3.05f);
    EXPECT_EQ(state.CurrentGameState, GameState::Complete);
    EXPECT_EQ(ShownCanvases(), std::vector<std::string>{"Complete canvas"});
}

// Index 2 is the last level here, so the button is active for 0 and 1 and inactive for 2. Calling
// the completion panel directly avoids the 3 s wait.
TEST_F(FlowTest, OnlyTheLastLevelsResultScreenHidesTheNextButton) {
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        Preferences::SetInt(Keys::FirstTime, 1);
        Preferences::SetInt(Keys::CurrentLevel, level);
        GameManager& manager = LoadGameplay();
        Advance(0.4f);
        manager.ShowLevelCompletionPanel();
        EXPECT_EQ(live.nextButton->GetGameObject().GetActiveSelf(), level != 2);
    }
}

/// Which way the level is left.
enum class Leave { NextLevel, Skip, Menu };

// An interstitial needs three things together: an ads manager, a loaded ad and a level index above
// 0. When one is shown, the wanted action is parked in a preference, 1 for the next level and 2
// for the menu, and the load waits. In every other case the load starts at once and the preference
// stays 0.
TEST_F(FlowTest, LeavingTheLevelShowsALoadedInterstitialFirstExceptFromTheFirstLevel) {
    struct Case {
        const char* name;
        Leave leave;
        int level;
        bool adsManager;
        bool loaded;
        bool interstitial; ///< shown, and the load waits for its close
        int pending;       ///< "AdIntertialShown" afterwards
    };
    const Case cases[] = {
        {"next from the first level, loaded", Leave::NextLevel, 0, true, true, false, 0},
        {"next from level 1, loaded", Leave::NextLevel, 1, true, true, true, 1},
        {"next from level 1, none loaded", Leave::NextLevel, 1, true, false, false, 0},
        {"next from level 1, no ads manager", Leave::NextLevel, 1, false, false, false, 0},
        {"skip from level 1, loaded", Leave::Skip, 1, true, true, true, 1},
        {"menu from the first level, loaded", Leave::Menu, 0, true, true, false, 0},
        {"menu from level 1, loaded", Leave::Menu, 1, true, true, true, 2},
        {"menu from level 1, none loaded", Leave::Menu, 1, true, false, false, 0},
        {"menu from level 1, no ads manager", Leave::Menu, 1, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::DeleteAll();
        Preferences::SetInt(Keys::FirstTime, 1);
        Preferences::SetInt(Keys::CurrentLevel, c.level);
        // A null pointer means the scene runs with no ads manager at all, which differs from one
        // that has no ad loaded. The recorder exists before the scene loads and is gone at the end
        // of each pass.
        std::unique_ptr<RecordingAds> ads = c.adsManager ? std::make_unique<RecordingAds>() : nullptr;
        if (ads) ads->interstitialLoaded = c.loaded;
        GameManager* manager = &LoadGameplay();
        // The id is kept because a reload replaces the manager, and the old pointer must not be
        // used for the comparison afterwards.
        const engine::ObjectId first = manager->GetId();
        announced.clear();
        Advance(0.4f);
        manager->StartGame();
        Watch(*manager);
        // Dropping the calls made during start-up makes the first remaining entry the first call
        // caused by leaving the level.
        if (ads) ads->calls.clear();
        switch (c.leave) {
        case Leave::NextLevel:
            manager->LoadNextLevel();
            break;
        case Leave::Skip:
            GameLinks::Find<ILevelSkip>()->LevelSkip();
            break;
        case Leave::Menu:
            manager->LoadMenu();
            break;
        }
        const bool toMenu = c.leave == Leave::Menu;
        EXPECT_EQ(Preferences::GetInt(Keys::AdIntertialShown), c.pending);
        if (ads) {
            const bool shown = !ads->calls.empty() && ads->calls[0] == "ShowInterstitialAd";
            EXPECT_EQ(shown, c.interstitial);
        }
        if (c.interstitial) {
            // Nothing moves until the ads manager carries out the pending action as the interstitial closes.
            EXPECT_TRUE(announced.empty());
            EXPECT_EQ(Preferences::GetInt(Keys::CurrentLevel), c.level);
            // Plays the ads manager's part after the close: pending value 2 leads to LoadingMenu
            // and 1 to StartLoadingNextLevel.
            if (toMenu)
                GameManager::instance.Get()->LoadingMenu();
            else
                GameManager::instance.Get()->StartLoadingNextLevel();
        }
        ASSERT_EQ(announced.size(), 1u);
        EXPECT_EQ(announced[0], toMenu ? Record(GameState::Loading, 1, false) : Record(GameState::Loading, 0, true));
        // The index moves only when going forward, and only once loading begins. From level 1 the
        // next level stores 2, while the menu leaves 1 so that the same level can be resumed.
        EXPECT_EQ(Preferences::GetInt(Keys::CurrentLevel), toMenu ? c.level : c.level + 1);
        if (ads && toMenu) {
            EXPECT_EQ(ads->calls.back(), "ShowBannerAd 0") << "the small banner over the menu";
        }
        // With no interstitial in the way, leaving hides the current banner before doing anything
        // else with ads.
        if (ads && !c.interstitial) {
            EXPECT_EQ(ads->calls.front(), "HideBanner");
        }
        // Half a second of steps is enough for the asynchronous load to finish and the new scene
        // to become active.
        Advance(0.5f);
        EXPECT_EQ(engine.GetSceneManager().GetActiveScene().GetName(), toMenu ? "Menu" : "Gameplay");
        if (!toMenu) {
            ASSERT_NE(GameManager::instance.Get().Get(), nullptr);
            EXPECT_NE(GameManager::instance.Get()->GetId(), first) << "the gameplay scene was built again";
        }
    }
}

// LoadNextLevel, LevelSkip and StartLoadingNextLevel must each refuse on their own, since the last
// one is also entered directly after an interstitial. A missing check would store index 3, past
// the last level.
TEST_F(FlowTest, TheLastLevelHasNoNextLevel) {
    RecordingAds ads;
    // With no ad loaded, the silence below can't be explained by a load waiting for an
    // interstitial to close.
    ads.interstitialLoaded = false;
    Preferences::SetInt(Keys::FirstTime, 1);
    Preferences::SetInt(Keys::CurrentLevel, 2);
    GameManager& manager = LoadGameplay();
    Advance(0.4f);
    Watch(manager);
    manager.LoadNextLevel();
    manager.LevelSkip();
    manager.StartLoadingNextLevel();
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(Preferences::GetInt(Keys::CurrentLevel), 2);
    EXPECT_FALSE(live.loadingPanel->GetActiveSelf());
    Advance(0.5f);
    // The same manager after half a second shows that no reload was running unseen.
    EXPECT_EQ(GameManager::instance.Get().Get(), &manager);
}

// A restart goes through the loading screen and rebuilds the scene without touching the level
// index.
TEST_F(FlowTest, ARestartReloadsTheSceneShowingItsProgress) {
    Preferences::SetInt(Keys::FirstTime, 1);
    Preferences::SetInt(Keys::CurrentLevel, 1);
    GameManager* manager = &LoadGameplay();
    const engine::ObjectId first = manager->GetId();
    Advance(0.4f);
    Watch(*manager);
    // Handles, unlike raw pointers, turn empty when their object is destroyed. That ends the
    // sampling loop below, and the limit of 20 frames stops it if the load never finishes.
    const engine::Handle<engine::Text> text = live.loadingText;
    const engine::Handle<engine::Image> bar = live.loadingBar;
    std::vector<std::string> texts;
    std::vector<float> fills;
    manager->GameRestart();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], Record(GameState::Loading, 0, true));
    EXPECT_TRUE(live.loadingPanel->GetActiveSelf());
    // The old scene's texts are gone once the new scene is built.
    for (int frame = 0; text && frame < 20; ++frame) {
        // Sampling comes before the step, so the first entry is the screen as GameRestart left it.
        // The second and third follow one and two steps, and the third step replaces the scene.
        texts.push_back(text->GetText());
        fills.push_back(bar->GetFillAmount());
        engine.Step(0.05f);
    }
    // The stepped scene prepares in two frames, reporting half each; 0.9 of the load fills the whole bar. The first
    // frame holds activation, so the load cannot finish before its progress was shown.
    EXPECT_EQ(texts, (std::vector<std::string>{"0%", "0%", "50%"}));
    EXPECT_EQ(fills, (std::vector<float>{0.0f, 0.0f, 0.5f}));
    ASSERT_NE(GameManager::instance.Get().Get(), nullptr);
    EXPECT_NE(GameManager::instance.Get()->GetId(), first);
    EXPECT_EQ(GameManager::instance.Get()->currentLevelNo, 1) << "a restart plays the same level";
}

// Gameplay code signals a badge by setting a preference to 1, which the manager picks up on its
// next frame. Two signals in the same frame must not displace each other.
TEST_F(FlowTest, AHeadShotAndAWreckedSentryInOneFrameShowBothBadgesForHalfASecond) {
    GameManager& manager = LoadGameplay();
    Advance(0.4f);
    manager.StartGame();
    Preferences::SetInt(Keys::HeadShot, 1);
    Preferences::SetInt(Keys::SentryDestroyed, 1);
    engine.Step(0.05f);
    EXPECT_TRUE(live.headShotBadge->GetActiveSelf());
    EXPECT_TRUE(live.sentryBadge->GetActiveSelf());
    // The flags are cleared as they are consumed; otherwise the badges would be raised again on
    // the following frame and never time out.
    EXPECT_EQ(Preferences::GetInt(Keys::HeadShot), 0);
    EXPECT_EQ(Preferences::GetInt(Keys::SentryDestroyed), 0);
    // Brackets the half second: still visible 0.45 s after appearing, hidden at 0.5 s.
    Advance(0.45f);
    EXPECT_TRUE(live.headShotBadge->GetActiveSelf());
    Advance(0.05f);
    EXPECT_FALSE(live.headShotBadge->GetActiveSelf());
    EXPECT_FALSE(live.sentryBadge->GetActiveSelf());
}

// One toggle has to keep four things in agreement: the preference, the two images, the sound
// controller's flag and the shared settings.
TEST_F(FlowTest, TheAutoFireToggleStoresThePreferenceAndShowsItsImage) {
    GameManager& manager = LoadGameplay();
    GlobalGameData settings;
    engine::GameObject* sounds = Object("Level sounds", false);
    auto* owner = sounds->AddComponent<GameplaySoundsController>();
    owner->settings = engine::AssetRef<GlobalGameData>(&settings);
    // Activated only after its settings are assigned, so the controller has them when it wakes.
    sounds->SetActive(true);
    Advance(0.4f);
    // Going on, off and on again covers both directions whatever the initial value was.
    for (bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        // The value is set silently so that the explicit AutoFire call below is the only one
        // handling the change.
        live.autoFireToggle->SetIsOnWithoutNotify(on);
        manager.AutoFire();
        EXPECT_EQ(Preferences::GetInt(Keys::AutoFireEnabled), on ? 1 : 0);
        EXPECT_EQ(live.autoFireOn->GetActiveSelf(), on);
        EXPECT_EQ(live.autoFireOff->GetActiveSelf(), !on);
        // The preference is stored before the settings are synced from it, so they agree after every toggle.
        EXPECT_EQ(owner->autoFire, on);
        EXPECT_EQ(settings.GlobalData.AutoFire, on);
    }
    // Starting the level shows the image of the stored choice.
    Preferences::SetInt(Keys::AutoFireEnabled, 0);
    manager.StartGame();
    // The loop ended with the choice on, so the off image can only appear if StartGame read the
    // preference again.
    EXPECT_FALSE(live.autoFireOn->GetActiveSelf());
    EXPECT_TRUE(live.autoFireOff->GetActiveSelf());
}

// Drawing depends on the level running, and the manager switches the indicator's whole object, not
// just a flag. Resuming after a failure has to undo that.
TEST_F(FlowTest, TheIndicatorsStopAtTheEndOfTheLevelAndStartAgainOnResume) {
    GameManager& manager = LoadGameplay();
    engine::GameObject* driver = Object("Indicators");
    auto* indicators = driver->AddComponent<OffScreenIndicator>();
    manager.offscreenIndicator = indicators;
    auto* camera = Object("Camera")->AddComponent<engine::Camera>();
    Advance(0.4f);
    manager.StartGame();
    manager.SetMainCameraDependecy(camera);
    // The manager passes the camera on to the indicators, which need it before they can draw.
    EXPECT_EQ(indicators->mainCamera.Get(), camera);
    EXPECT_TRUE(indicators->IsDrawing());
    manager.LevelFailed();
    EXPECT_FALSE(indicators->IsDrawing());
    EXPECT_FALSE(driver->GetActiveSelf());
    manager.ResumeGame();
    EXPECT_TRUE(driver->GetActiveSelf());
    EXPECT_TRUE(indicators->IsDrawing());
    manager.LevelCompleted();
    // Completion stops the drawing immediately, without waiting for the result screen 3 s later.
    EXPECT_FALSE(indicators->IsDrawing());
}

// Saved state is one integer under CurrentLevelNo. Loading rejects a bare number, an object
// without the key, a text value and an array.
TEST_F(FlowTest, TheStateSaveKeepsTheLevelIndexAndRefusesAnythingElse) {
    Preferences::SetInt(Keys::FirstTime, 1);
    Preferences::SetInt(Keys::CurrentLevel, 2);
    GameManager& manager = LoadGameplay();
    const engine::Json saved = manager.SaveState();
    EXPECT_EQ(saved, (engine::Json{{"CurrentLevelNo", 2}}));
    manager.LoadState(engine::Json{{"CurrentLevelNo", 1}});
    EXPECT_EQ(manager.currentLevelNo, 1);
    for (const engine::Json& bad :
         {engine::Json(3), engine::Json::object(), engine::Json{{"CurrentLevelNo", "2"}}, engine::Json::array()}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_THROW(manager.LoadState(bad), std::invalid_argument);
        // A refused load must leave the last good index, 1, in place, so the input has to be
        // checked before anything is assigned.
        EXPECT_EQ(manager.currentLevelNo, 1);
    }
}

} // namespace
} // namespace Quorvane::test
