/*
 * Plays timelines through a director and checks its time, its state, its events and what the
 * tracks do on the way. A test builds an asset, hands it to a director, calls Play and steps the
 * engine with Frames; the expected times count 60 frames to the second, so 30 frames are 0.5 s.
 * The tests with callback clips capture locals by reference, so they stop the director before
 * those locals go out of scope.
 */
#include "RenderFixture.h"

#include "platform/core/Time.h"
#include "platform/render/timeline/PlayableDirector.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::test {
namespace {

class TimelineTest : public RenderTest {
protected:
    /// A director (not yet playing) for `asset`, with its events written to `events`.
    PlayableDirector* MakeDirector(std::shared_ptr<TimelineAsset> asset) {
        GameObject* go = GameObject::Create("Director");
        // Kept inactive while it is set up: playOnAwake is on by default and acts when the object
        // becomes active, so it has to be cleared before that.
        go->SetActive(false);
        auto* d = go->AddComponent<PlayableDirector>();
        d->playOnAwake = false;
        d->playableAsset = std::move(asset);
        // The handlers share the log: the engine's shutdown stops the directors after this fixture's own members
        // are gone.
        d->played.Add([log = eventLog](PlayableDirector&) { log->push_back("played"); });
        d->paused.Add([log = eventLog](PlayableDirector&) { log->push_back("paused"); });
        d->stopped.Add([log = eventLog](PlayableDirector&) { log->push_back("stopped"); });
        go->SetActive(true);
        return d;
    }
    // A fixed duration gives the timeline a length without tracks, which is enough for tests of
    // time and state alone.
    static std::shared_ptr<TimelineAsset> AssetOf(double seconds) {
        auto a = std::make_shared<TimelineAsset>();
        a->fixedDuration = seconds;
        return a;
    }
    std::shared_ptr<std::vector<std::string>> eventLog = std::make_shared<std::vector<std::string>>();
    // A shorter name for the shared vector. It has to stay below eventLog, because members are
    // initialised in the order they are declared.
    std::vector<std::string>& events = *eventLog;
};

// ---------------------------------------------------------------- time and extrapolation

struct WrapCase {
    // `time`, `state` and `events` are what is expected 1.25 s into a timeline of 1 s.
    DirectorWrapMode mode;
    double time;
    PlayState state;
    std::vector<std::string> events;
};

// Gives each case a readable test name, such as
// Modes/DirectorWrap.TheEndOfTheTimelineHoldsLoopsOrStops/Loop. The names have to differ from each
// other and hold only letters, digits and underscores.
std::string WrapName(DirectorWrapMode mode) {
    switch (mode) {
    case DirectorWrapMode::Hold:
        return "Hold";
    case DirectorWrapMode::Loop:
        return "Loop";
    case DirectorWrapMode::None:
        break;
    }
    return "None";
}

class DirectorWrap : public TimelineTest, public ::testing::WithParamInterface<WrapCase> {};

// Up to the end the modes behave alike; 0.25 s past it they part. Hold stays at 1.0 and still
// counts as playing, Loop wraps 1.25 to 0.25 without a new event, and None stops, which sets the
// time back to 0 and raises "stopped".
TEST_P(DirectorWrap, TheEndOfTheTimelineHoldsLoopsOrStops) {
    PlayableDirector* d = MakeDirector(AssetOf(1.0));
    d->extrapolationMode = GetParam().mode;
    d->Play();
    Frames(30);
    EXPECT_NEAR(d->GetTime(), 0.5, 1e-5);
    EXPECT_EQ(d->GetState(), PlayState::Playing);
    Frames(45); // 1.25 s in
    EXPECT_NEAR(d->GetTime(), GetParam().time, 1e-5);
    EXPECT_EQ(d->GetState(), GetParam().state);
    EXPECT_EQ(events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Modes, DirectorWrap,
                         ::testing::Values(WrapCase{DirectorWrapMode::Hold, 1.0, PlayState::Playing, {"played"}},
                                           WrapCase{DirectorWrapMode::Loop, 0.25, PlayState::Playing, {"played"}},
                                           WrapCase{
                                               DirectorWrapMode::None, 0.0, PlayState::Stopped, {"played", "stopped"}}),
                         [](const auto& i) { return WrapName(i.param.mode); });

// Twelve frames bring the time to about 0.2 s. The 30 frames under pause add nothing, and six more
// after resuming add 0.1 s. Resuming raises "played" a second time, while Stop also rewinds to 0.
TEST_F(TimelineTest, PauseHoldsTheTimeAndPlayResumes) {
    PlayableDirector* d = MakeDirector(AssetOf(10.0));
    EXPECT_DOUBLE_EQ(d->GetDuration(), 10.0);
    d->Play();
    Frames(12);
    d->Pause();
    const double held = d->GetTime();
    Frames(30);
    EXPECT_DOUBLE_EQ(d->GetTime(), held);
    EXPECT_EQ(d->GetState(), PlayState::Paused);
    d->Play();
    Frames(6);
    EXPECT_NEAR(d->GetTime(), held + 0.1, 1e-5);
    d->Stop();
    EXPECT_EQ(d->GetState(), PlayState::Stopped);
    EXPECT_DOUBLE_EQ(d->GetTime(), 0.0);
    d->Stop(); // nothing to stop: no second event
    EXPECT_EQ(events, (std::vector<std::string>{"played", "paused", "played", "stopped"}));
}

TEST_F(TimelineTest, GameTimeStopsWithTheTimeScaleAndUnscaledTimeDoesNot) {
    PlayableDirector* scaled = MakeDirector(AssetOf(10.0));
    PlayableDirector* unscaled = MakeDirector(AssetOf(10.0));
    unscaled->timeUpdateMode = DirectorUpdateMode::UnscaledGameTime;
    scaled->Play();
    unscaled->Play();
    Time::SetTimeScale(0.0f); // the pause menu
    Frames(30);
    // The time scale is global, so it is put back before the checks and does not slow whatever
    // runs next.
    Time::SetTimeScale(1.0f);
    EXPECT_DOUBLE_EQ(scaled->GetTime(), 0.0);
    EXPECT_NEAR(unscaled->GetTime(), 0.5, 1e-5);
}

TEST_F(TimelineTest, PlayWithoutAnAssetIsRefusedAndPlayOnAwakeStartsOne) {
    // With no asset, Play logs an error and leaves the director stopped instead of throwing.
    PlayableDirector* d = MakeDirector(nullptr);
    d->Play();
    EXPECT_EQ(d->GetState(), PlayState::Stopped);
    EXPECT_TRUE(log.Contains(LogType::Error, "PlayableDirector 'Director': Play with no timeline asset"));

    GameObject* go = GameObject::Create("Intro");
    // The asset has to be in place before the object is switched on, because that is the moment
    // playOnAwake starts playback.
    go->SetActive(false);
    auto* intro = go->AddComponent<PlayableDirector>();
    intro->playableAsset = AssetOf(3.0);
    go->SetActive(true);
    EXPECT_EQ(intro->GetState(), PlayState::Playing);
    go->SetActive(false); // switched off: playback ends
    EXPECT_EQ(intro->GetState(), PlayState::Stopped);
}

// ---------------------------------------------------------------- tracks

TEST_F(TimelineTest, ActivationTracksShowTheirObjectDuringTheClipsAndRevertAtStop) {
    GameObject* actor = GameObject::Create("Actor");
    // Starts switched off, so that going back to the earlier state at Stop can be told from being
    // left on.
    actor->SetActive(false);
    auto asset = AssetOf(2.0);
    ActivationTrack& track = asset->AddActivationTrack(*actor);
    // Start and length, so the clip covers 0.5 s to 1.0 s.
    track.AddClip(0.5, 0.5);
    PlayableDirector* d = MakeDirector(asset);
    d->Play();
    Frames(15);
    EXPECT_FALSE(actor->GetActiveSelf()); // 0.25 s
    Frames(30);
    EXPECT_TRUE(actor->GetActiveSelf()); // 0.75 s
    Frames(30);
    EXPECT_FALSE(actor->GetActiveSelf()); // 1.25 s
    d->SetTime(0.6);
    EXPECT_TRUE(actor->GetActiveSelf()); // a jump applies at once
    d->Stop();
    EXPECT_FALSE(actor->GetActiveSelf()); // back to how it was before playback

    // From here Stop sets the object active instead of restoring it. Playback ends at time 0,
    // outside the clip, so the object can only be on because of this setting.
    track.postPlaybackState = ActivationPostPlayback::Active;
    d->Play();
    d->Stop();
    EXPECT_TRUE(actor->GetActiveSelf());
}

TEST_F(TimelineTest, CallbackClipsEnterStayAndExit) {
    auto asset = AssetOf(2.0);
    CallbackTrack& track = asset->AddCallbackTrack();
    std::vector<std::string> calls;
    // The clip runs from 0.2 s to 0.5 s, so the checks at 0.4 s and 0.6 s fall inside it and after
    // it.
    CallbackClip& pan = track.AddClip(
        0.2, 0.3, [&] { calls.push_back("enter"); }, [&] { calls.push_back("exit"); });
    pan.name = "Pan";
    double lastLocal = -1.0;
    int updates = 0;
    // `local` counts from the start of the clip: 0.4 s on the timeline is 0.2 here.
    pan.onUpdate = [&](double local) {
        lastLocal = local;
        ++updates;
    };
    PlayableDirector* d = MakeDirector(asset);
    d->Play();
    Frames(12); // 0.2 s: just before or at the start
    Frames(12); // 0.4 s
    EXPECT_EQ(calls, (std::vector<std::string>{"enter"}));
    EXPECT_NEAR(lastLocal, 0.2, 1e-5);
    // About twelve frames fall inside the clip by now. Rounding decides whether the one at 0.2 s
    // counts, so the check leaves some room.
    EXPECT_GE(updates, 11);
    Frames(12); // 0.6 s
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit"}));
    const int updatesInside = updates;
    Frames(12);
    EXPECT_EQ(updates, updatesInside);
    d->Stop(); // while the locals the clips write to still exist
}

TEST_F(TimelineTest, SignalsAndClipsShorterThanAFrameFireWhenPassed) {
    auto asset = AssetOf(1.0);
    CallbackTrack& track = asset->AddCallbackTrack();
    std::vector<std::string> calls;
    track.AddClip(0.0, 0.0, [&] { calls.push_back("start"); });
    track.AddClip(0.3, 0.0, [&] { calls.push_back("signal"); });
    // A frame lasts about 0.0167 s, so the whole clip passes within one step. Both callbacks still
    // have to run, enter before exit.
    track.AddClip(
        0.5, 0.002, [&] { calls.push_back("blink in"); }, [&] { calls.push_back("blink out"); });
    PlayableDirector* d = MakeDirector(asset);
    d->extrapolationMode = DirectorWrapMode::Loop;
    d->Play();
    EXPECT_EQ(calls, (std::vector<std::string>{"start"})); // a signal exactly at the start time fires on Play
    Frames(40);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "signal", "blink in", "blink out"}));
    // 70 frames in all are about 1.17 s, so the second round stands near 0.17 s: past the start
    // signal but short of the one at 0.3 s. That makes five calls, not six.
    Frames(30); // past the end: the loop starts again and passes the start signal
    EXPECT_EQ(calls.back(), "start");
    EXPECT_EQ(calls.size(), 5u);

    calls.clear();
    // The first jump passes over the signal at 0.3 s and the clip at 0.5 s, the second goes back
    // over them. Only playing through a clip fires it.
    d->SetTime(0.9); // jumping over clips does not fire them
    d->SetTime(0.1);
    EXPECT_TRUE(calls.empty());
    d->Stop();
}

TEST_F(TimelineTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    auto asset = AssetOf(1.0);
    CallbackTrack& track = asset->AddCallbackTrack();
    int later = 0;
    // Added before the counting clip and due at the same moment, so the exception is thrown first
    // and would keep `later` at 0 if it were not caught for each clip.
    CallbackClip& bad = track.AddClip(0.1, 0.0, [] { throw std::runtime_error("camera rig missing"); });
    bad.name = "Broken";
    track.AddClip(0.1, 0.0, [&] { ++later; });
    PlayableDirector* d = MakeDirector(asset);
    d->Play();
    Frames(10);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.Contains(LogType::Exception, "Timeline clip 'Broken': onEnter failed: camera rig missing"));
    EXPECT_EQ(d->GetState(), PlayState::Playing);
    d->Stop();
}

// Without a fixed duration the latest clip end counts: 1.0 + 2.5 = 3.5 beats 0.5 + 1.0 = 1.5. A
// fixed duration wins even when it is shorter than the clips, as 2.0 is here.
TEST_F(TimelineTest, TheDurationFollowsTheClipsUnlessFixed) {
    auto asset = std::make_shared<TimelineAsset>();
    GameObject* go = GameObject::Create("Prop");
    asset->AddActivationTrack(*go).AddClip(1.0, 2.5);
    asset->AddCallbackTrack().AddClip(0.5, 1.0, {});
    EXPECT_DOUBLE_EQ(asset->GetDuration(), 3.5);
    asset->fixedDuration = 2.0;
    EXPECT_DOUBLE_EQ(asset->GetDuration(), 2.0);
}

} // namespace
} // namespace engine::test
