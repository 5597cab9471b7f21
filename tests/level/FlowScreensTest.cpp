/*
 * Steps the level's game manager through its states and checks, by canvas name, which screens are
 * up after each change. The screens follow the manager's state delegate, so a canvas changes in
 * answer to an announcement. The countdown and the result screen are tested apart from it, on
 * objects built by hand and switched on once wired. Timed checks sit just before and just after
 * the moment they look for, so the size and order of the time steps matter.
 */
#include "FlowFixture.h"

#include "level/Flow/LevelComplete.h"
#include "level/Flow/Timer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace Quorvane::test {
namespace {

using Shown = std::vector<std::string>;

TEST_F(FlowTest, EachAnnouncedStateShowsItsCanvasAlone) {
    GameManager& manager = LoadGameplay();
    Advance(0.4f);
    EXPECT_EQ(ShownCanvases(), Shown{"Objective canvas"});
    manager.StartGame();
    EXPECT_EQ(ShownCanvases(), Shown{"GamePlay canvas"});
    manager.PauseGame();
    EXPECT_EQ(ShownCanvases(), Shown{"Pause canvas"});
    manager.ResumeGame();
    manager.RevivePanel();
    EXPECT_EQ(ShownCanvases(), Shown{"Revive canvas"});
    manager.ReviveRewarded();
    manager.LevelFailed();
    EXPECT_EQ(ShownCanvases(), Shown{"Fail canvas"});
    // The result screen also takes the failure screen away.
    manager.SwitchGameState({GameState::Complete, 0.0f, true});
    EXPECT_EQ(ShownCanvases(), Shown{"Complete canvas"});
    EXPECT_EQ(live.screens->currentLevelData, (LevelSwitchData{GameState::Complete, 0.0f, true}));
}

TEST_F(FlowTest, LoadingTimeShowsTheLoadingCanvasInUnscaledTimeFirst) {
    GameManager& manager = LoadGameplay();
    Advance(0.4f);
    manager.StartGame();
    // With scaled time stopped, a loading wait counted in scaled time would not end. The Pause
    // canvas must still arrive between 0.95 and 1.05 s after the request for 1.0 s.
    engine::Time::SetTimeScale(0.0f);
    manager.SwitchGameState({GameState::Pause, 1.0f, true});
    EXPECT_EQ(ShownCanvases(), Shown{"Loading canvas"});
    Advance(0.95f);
    EXPECT_EQ(ShownCanvases(), Shown{"Loading canvas"});
    Advance(0.1f);
    EXPECT_EQ(ShownCanvases(), Shown{"Pause canvas"});
    engine::Time::SetTimeScale(1.0f);

    // None keeps the canvas it had, hidden during the reset's loading time. The briefing announced 0.3 s later
    // does not stop that switch: its canvas shows beside the loading canvas until the loading time is over.
    manager.GameReset();
    EXPECT_EQ(ShownCanvases(), Shown{"Loading canvas"});
    Advance(0.4f);
    EXPECT_EQ(ShownCanvases(), (Shown{"Objective canvas", "Loading canvas"}));
    // 0.4 + 0.65 = 1.05 s after the reset: the loading canvas goes and the briefing's canvas,
    // already up beside it, is left alone.
    Advance(0.65f);
    EXPECT_EQ(ShownCanvases(), Shown{"Objective canvas"});
}

TEST_F(FlowTest, TheScreensStopSwitchingOnceDisabled) {
    GameManager& manager = LoadGameplay();
    Advance(0.4f);
    // Other objects may listen to the delegate too, so the test compares counts: disabling the
    // screens must remove exactly one subscriber.
    const std::size_t subscribers = manager.CurrentGameStateDelegate.Count();
    live.screens->SetEnabled(false);
    EXPECT_EQ(manager.CurrentGameStateDelegate.Count(), subscribers - 1);
    manager.StartGame();
    EXPECT_EQ(ShownCanvases(), Shown{"Objective canvas"});
}

TEST_F(FlowTest, ScreensWithoutAManagerNeverSwitch) {
    engine::GameObject* go = Object("Lonely screens");
    auto* screens = go->AddComponent<GamePlayUIManager>();
    Advance(0.3f);
    EXPECT_FALSE(screens->GManager);
    EXPECT_FALSE(screens->currentCanvas);
}

TEST_F(FlowTest, ThePreLevelCountdownShowsThreeTwoOneThenHandsOverTheControls) {
    // Made inactive so that the timer's fields are all set before it is switched on and starts
    // counting.
    engine::GameObject* go = Object("Countdown", false);
    auto* timer = go->AddComponent<Timer>();
    auto* text = Object("Count")->AddComponent<engine::Text>();
    // The controls start on and the rig and sound start off, so each check below sees a change
    // made by the countdown, not the starting state.
    engine::GameObject* controls = Object("Player control");
    engine::GameObject* rig = Object("Touch rig", false);
    engine::GameObject* sfx = Object("Start sfx", false);
    engine::GameObject* full = Object("Full image");
    engine::GameObject* timerObject = Object("Timer object");
    timer->remainingTimeText = text;
    timer->playerControl = controls;
    timer->touchControlRig = rig;
    timer->StartSfx = sfx;
    timer->FulImage = full;
    timer->TimerObject = timerObject;
    timer->timerCircle = Object("Circle")->AddComponent<engine::Image>();
    timer->timerValue = 3;
    go->SetActive(true);
    engine.Step(0.05f);
    EXPECT_FALSE(controls->GetActiveSelf());
    Shown shown{text->GetText()};
    float elapsed = 0.0f;
    // The controls coming back mark the end. The 10 s cap turns a stuck countdown into a failed
    // check instead of an endless loop.
    while (!controls->GetActiveSelf() && elapsed < 10.0f) {
        engine.Step(0.05f);
        elapsed += 0.05f;
        if (text->GetText() != shown.back()) shown.push_back(text->GetText());
        // The "3" stays through the one-second wait and its own second, 2 s in all. The check
        // stops one 0.05 s step short of that.
        if (elapsed < 1.95f) {
            EXPECT_EQ(text->GetText(), "3") << elapsed;
        }
    }
    EXPECT_EQ(shown, (Shown{"3", "2", "1"}));
    EXPECT_NEAR(elapsed, 4.0f, 0.1f) << "a second's wait, then three seconds";
    EXPECT_TRUE(rig->GetActiveSelf());
    EXPECT_TRUE(sfx->GetActiveSelf());
    EXPECT_FALSE(full->GetActiveSelf());
    EXPECT_FALSE(timerObject->GetActiveSelf());
    EXPECT_FALSE(timer->routine.IsRunning());
}

TEST_F(FlowTest, TheResultScreenPlaysTheMissionCompleteSoundEachTimeItIsShown) {
    auto* source = Object("Result sound")->AddComponent<engine::AudioSource>();
    engine::GameObject* panel = Object("Result panel", false);
    auto* complete = panel->AddComponent<LevelComplete>();
    complete->audioSource = source;
    complete->audioClipMissionComplete = engine::AudioClip::Create("Mission complete", 500, 1, 1000);
    for (int shown = 0; shown < 2; ++shown) {
        panel->SetActive(true);
        EXPECT_EQ(source->clip, complete->audioClipMissionComplete);
        EXPECT_TRUE(source->IsPlaying());
        // Stopped by hand so that the second pass can find the source playing only if showing the
        // panel again started it.
        source->Stop();
        panel->SetActive(false);
    }
}

} // namespace
} // namespace Quorvane::test
