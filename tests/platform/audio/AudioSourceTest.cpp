// What a source does over time, as game code sees it: isPlaying over a clip's length and pitch, delays, loops, Stop,
// Pause and the listener's pause, playOnAwake, switching objects off, time and timeSamples, and PlayClipAtPoint.
// One engine frame is 1/60 s, which mixes 800 output frames at 48 kHz.

#include "tests/platform/audio/AudioTestSupport.h"

#include "platform/audio/AudioTypes.h"
#include "platform/core/Time.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

using ::testing::HasSubstr;

// The tests drive a source through its public calls, run whole engine frames and check when it
// plays, where its clip position stands and which voices are left. Durations are counted in engine
// frames, so a clip of 0.1 s lasts six. Playing time doesn't depend on being heard, so only tests
// that read mixed samples or FirstSound need a listener. A call such as Stop shows in IsPlaying
// and Voices at once, but in the mixed samples only after the next frame.
TEST_F(AudioTest, TestsUseTheSilentBackEnd) {
    EXPECT_FALSE(AudioSystem::IsDeviceChosen());
    EXPECT_EQ(audio.GetBackend(), AudioBackendKind::Silent);
}

/// Runs frames while the source plays; returns how many frames it took to fall silent (or `max` + 1).
int FramesUntilSilent(Engine& engine, const AudioSource& source, int max = 200) {
    // The state is read after each frame, so a source that is silent from the start still returns
    // 1. The max + 1 result can't be confused with a source that ends in the very last frame.
    for (int frame = 1; frame <= max; ++frame) {
        engine.Frame();
        if (!source.IsPlaying()) return frame;
    }
    return max + 1;
}

TEST_F(AudioTest, IsPlayingLastsTheClipLengthOverThePitch) {
    struct Case {
        int frequency;
        float seconds;
        float pitch;
        bool oneShot;
        int frames; // engine frames until isPlaying turns false
    };
    // The count is seconds * 60 / pitch, whatever the clip's sample rate: 0.1 s at pitch 0.5 lasts
    // 0.2 s, which is 12 frames.
    const Case cases[] = {
        {48000, 0.2f, 1.0f, true, 12},  {48000, 0.2f, 2.0f, true, 6},  {48000, 0.2f, 2.0f, false, 6},
        {24000, 0.2f, 1.0f, false, 12}, {44100, 0.1f, 0.5f, true, 12}, {48000, 0.05f, 1.0f, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz, " << c.seconds << " s, pitch " << c.pitch
                                        << (c.oneShot ? ", one-shot" : ", main clip"));
        auto clip = Constant(c.seconds, 0.5f, c.frequency);
        // For a one-shot the source holds no main clip, so IsPlaying can only be true because of
        // the one-shot.
        AudioSource& source = AddSource(c.oneShot ? nullptr : clip);
        source.pitch = c.pitch;
        if (c.oneShot)
            source.PlayOneShot(clip);
        else
            source.Play();
        EXPECT_TRUE(source.IsPlaying()) << "playing from the call on";
        EXPECT_EQ(FramesUntilSilent(engine, source), c.frames);
        EXPECT_TRUE(audio.Voices().empty());
    }
}

TEST_F(AudioTest, PlayDelayedStartsAtTheRightOutputFrame) {
    AddListener();
    struct Case {
        float delay;
        int silentFrames; // engine frames that mix nothing of it
        int firstIndex;   // output frame of the next mix at which it starts
    };
    // A delay is counted in output frames: 0.105 s is 5040, or six engine frames of 800 and then
    // 240 into the seventh. A negative delay starts at once, like 0.
    const Case cases[] = {{0.0f, 0, 0}, {-1.0f, 0, 0}, {0.1f, 6, 0}, {0.105f, 6, 240}, {0.01f, 0, 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay);
        AudioSource& source = AddSource(Constant(1.0f));
        source.PlayDelayed(c.delay);
        for (int f = 0; f < c.silentFrames; ++f) {
            engine.Frame();
            ASSERT_EQ(FirstSound(), -1) << "frame " << f + 1;
            EXPECT_TRUE(source.IsPlaying()) << "playing while it waits";
            EXPECT_EQ(source.GetTime(), 0.0f);
        }
        engine.Frame();
        EXPECT_EQ(FirstSound(), c.firstIndex);
        // The clip has advanced only since its start inside this mix: with a start at 240, 560
        // output frames have played.
        EXPECT_FLOAT_EQ(source.GetTime(), static_cast<float>(kFrameOutput - c.firstIndex) / 48000.0f);
        // Otherwise this clip would still sound in the next row, and FirstSound would find it
        // instead of the delayed one.
        source.Stop();
    }
}

TEST_F(AudioTest, ALoopingClipPlaysOnWithoutAGapUntilLoopIsTurnedOff) {
    AddListener();
    AudioSource& source = AddSource(Constant(0.1f)); // 4800 output frames: six engine frames
    source.loop = true;
    source.Play();
    engine.RunFrames(20);
    EXPECT_TRUE(source.IsPlaying());
    // 16000 output frames are three full passes of 4800 and 1600 of the fourth.
    EXPECT_EQ(source.GetTimeSamples(), (20 * kFrameOutput) % 4800);
    for (std::size_t i = 0; i < MixedFrames(); ++i)
        ASSERT_EQ(Left(i), 0.5f) << "output frame " << i << " of frame 20";
    engine.RunFrames(4); // across another wrap at frame 24
    EXPECT_EQ(FirstSound(), 0);
    // 24 frames are 19200 output frames, exactly four passes, and the position reads 0 instead of
    // the clip's length.
    EXPECT_EQ(source.GetTimeSamples(), 0);

    source.loop = false; // plays to the end of this pass: 6 more frames
    EXPECT_EQ(FramesUntilSilent(engine, source), 6);
}

TEST_F(AudioTest, StopEndsTheMainClipAndEveryOneShot) {
    AddListener();
    AudioSource& source = AddSource(Constant(1.0f));
    source.Play();
    source.PlayOneShot(Constant(1.0f, 0.25f));
    source.PlayOneShot(Constant(1.0f, 0.125f));
    engine.RunFrames(3);
    ASSERT_EQ(audio.Voices().size(), 3u);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(audio.Voices().empty());
    EXPECT_EQ(source.GetTime(), 0.0f);
    // MixedSamples holds the last mix, so a new one is needed before FirstSound can show the
    // silence.
    engine.Frame();
    EXPECT_EQ(FirstSound(), -1);
}

TEST_F(AudioTest, PlayRestartsTheMainClipAndLeavesOneShotsSounding) {
    AddListener();
    AudioSource& source = AddSource(Constant(1.0f, 0.25f));
    source.PlayOneShot(Constant(1.0f, 0.5f));
    source.Play();
    engine.RunFrames(5);
    source.Play();
    EXPECT_EQ(source.GetTime(), 0.0f);
    ASSERT_EQ(audio.Voices().size(), 2u) << "the old main voice is replaced, the one-shot kept";
    engine.Frame();
    // 0.25 from the restarted clip plus 0.5 from the one-shot. A main voice left over from the
    // first Play would make it 1.
    EXPECT_FLOAT_EQ(Left(0), 0.75f);
}

TEST_F(AudioTest, PlayOnAwakePlaysOnlyAtTheFirstEnable) {
    GameObject* go = GameObject::Create("Ambience");
    // The object is inactive while the component is set up, so the first enable comes only after
    // clip and loop have their values.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = Constant(1.0f);
    source->loop = true;
    EXPECT_FALSE(source->IsPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    // Switching off stops the looping sound, and switching on again must not bring it back.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(source->IsPlaying()) << "later enables do not play again";

    GameObject* quiet = GameObject::Create("Quiet");
    quiet->SetActive(false);
    auto* off = quiet->AddComponent<AudioSource>();
    off->clip = Constant(1.0f);
    off->playOnAwake = false;
    quiet->SetActive(true);
    EXPECT_FALSE(off->IsPlaying());

    // Added to an active object the source is enabled before it has a clip: nothing plays and nothing is reported.
    AudioSource& bare = AddSource(nullptr);
    EXPECT_FALSE(bare.IsPlaying());
    // A missing clip is reported only for an explicit Play. The automatic start passes over it
    // quietly, so adding a component and then giving it a clip is no error.
    EXPECT_TRUE(log.Messages(LogType::Warning).empty());
}

TEST_F(AudioTest, SwitchingTheObjectOrTheComponentOffStopsTheSource) {
    AudioSource& source = AddSource(Constant(1.0f));
    source.Play();
    source.PlayOneShot(Constant(1.0f));
    source.GetGameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(audio.Voices().empty());

    source.GetGameObject().SetActive(true);
    // Play is needed again, because the source was stopped when its object was switched off and
    // enabling it doesn't resume the sound.
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "a disabled source does not play";
    EXPECT_TRUE(log.Contains(LogType::Warning, "not active and enabled"));

    // A parent switched off takes its children's sources with it.
    GameObject* parent = GameObject::Create("Parent");
    AudioSource& child = AddSource(Constant(1.0f), {}, "Child");
    child.GetTransform().SetParent(&parent->GetTransform());
    child.Play();
    // The child's own active flag is untouched; the parent's state alone stops it.
    parent->SetActive(false);
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(AudioTest, PauseHoldsTheSoundWhereItIs) {
    AddListener();
    AudioSource& source = AddSource(Constant(1.0f));
    source.Play();
    source.PlayOneShot(Constant(0.1f, 0.25f)); // 6 frames long
    engine.RunFrames(3);
    source.Pause();
    // A source's own pause makes IsPlaying false, while a pause through the listener leaves it
    // true.
    EXPECT_FALSE(source.IsPlaying());
    engine.RunFrames(10);
    EXPECT_EQ(FirstSound(), -1);
    EXPECT_EQ(source.GetTimeSamples(), 3 * kFrameOutput);
    // Thirteen frames have passed since the start, more than the one-shot's six, so it survives
    // only because its time was held as well.
    ASSERT_EQ(audio.Voices().size(), 2u) << "the paused one-shot did not run out";
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    // Three frames before the pause and three after it use up the one-shot exactly.
    engine.RunFrames(3);
    EXPECT_EQ(source.GetTimeSamples(), 6 * kFrameOutput);
    EXPECT_EQ(audio.Voices().size(), 1u) << "the one-shot ended after its six frames";
}

TEST_F(AudioTest, TheListenersPauseHoldsAllButTheSourcesThatIgnoreIt) {
    AddListener();
    AudioSource& game = AddSource(Constant(1.0f, 0.25f), {}, "Game");
    AudioSource& menu = AddSource(Constant(1.0f, 0.5f), {}, "Menu");
    menu.ignoreListenerPause = true;
    game.Play();
    menu.Play();
    engine.RunFrames(2);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::GetPause());
    engine.RunFrames(4);
    // The held source stays at its two frames, while the other one counts all six.
    EXPECT_EQ(game.GetTimeSamples(), 2 * kFrameOutput);
    EXPECT_EQ(menu.GetTimeSamples(), 6 * kFrameOutput);
    EXPECT_FLOAT_EQ(Left(0), 0.5f) << "only the menu sound is heard";
    EXPECT_TRUE(game.IsPlaying()) << "held by the listener, not stopped";
    AudioListener::SetPause(false);
    engine.Frame();
    // It goes on from where it was held, with nothing skipped.
    EXPECT_EQ(game.GetTimeSamples(), 3 * kFrameOutput);
}

TEST_F(AudioTest, SoundsKeepPlayingWhileTheTimeScaleIsZero) {
    AudioSource& source = AddSource(Constant(0.2f));
    Time::SetTimeScale(0.0f);
    source.PlayDelayed(0.05f);
    // The delay of 0.05 s takes 3 frames and the clip 12, so both run on unscaled time. A delay on
    // scaled time would never end, and the helper would return 201.
    EXPECT_EQ(FramesUntilSilent(engine, source), 3 + 12);
}

TEST_F(AudioTest, TimeAndTimeSamplesFollowTheClipAndSeek) {
    AddListener();
    AudioSource& source = AddSource(Constant(1.0f, 0.5f, 24000));
    source.Play();
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(source.GetTime(), 0.05f);
    // One engine frame advances a 24 kHz clip by 400 of its own frames, half of the 800 output
    // frames.
    EXPECT_EQ(source.GetTimeSamples(), 1200) << "in frames of the 24 kHz clip";

    source.SetTime(0.5f);
    EXPECT_EQ(source.GetTimeSamples(), 12000);
    engine.Frame();
    EXPECT_EQ(source.GetTimeSamples(), 12400);

    source.SetTime(0.1f); // 2400.00004 frames in float: a fraction, not a time outside the clip
    EXPECT_EQ(source.GetTimeSamples(), 2400);
    EXPECT_TRUE(log.Messages(LogType::Warning).empty());
    source.SetTimeSamples(30000);
    // The clip has 24000 frames, so a seek past the end is held to the last one, 23999, and
    // reported.
    EXPECT_EQ(source.GetTimeSamples(), 23999);
    EXPECT_TRUE(log.Contains(LogType::Warning, "SetTimeSamples to frame 30000 is outside clip"));

    // Set while stopped, the time is where the next Play starts; it is used once.
    source.Stop();
    source.SetTime(0.25f);
    EXPECT_FLOAT_EQ(source.GetTime(), 0.25f);
    source.Play();
    engine.Frame();
    // Play starts at 0.25 * 24000 = 6000, and one engine frame adds 400.
    EXPECT_EQ(source.GetTimeSamples(), 6000 + 400);
    source.Stop();
    source.Play();
    // The second Play starts from 0, since the first one used up the stored time.
    EXPECT_EQ(source.GetTimeSamples(), 0);
}

TEST_F(AudioTest, PlayIsRefusedWithAWarningWithoutAClip) {
    AudioSource& source = AddSource(nullptr);
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    const auto warnings = log.Messages(LogType::Warning);
    // Each refused call gives a warning of its own, in call order. The count is asserted because
    // the next lines index into the list.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_THAT(warnings[0], HasSubstr("AudioSource on 'Source': Play ignored, there is no clip"));
    EXPECT_THAT(warnings[1], HasSubstr("PlayOneShot ignored, the clip is null"));
}

TEST_F(AudioTest, PlayClipAtPointPlaysIn3DAndItsObjectGoesWhenTheSoundEnds) {
    AddListener();
    AudioSource::PlayClipAtPoint(Constant(0.1f, 0.5f), {0.0f, 0.0f, 2.0f}, 0.5f);
    GameObject* go = GameObject::Find("One shot audio");
    ASSERT_NE(go, nullptr);
    // The handle can be tested after the object is destroyed, when the raw pointer must no longer
    // be used.
    const Handle<GameObject> handle(go);
    AudioSource* source = go->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->spatialBlend, 1.0f);
    EXPECT_EQ(go->GetTransform().GetPosition(), Vector3(0.0f, 0.0f, 2.0f));

    engine.Frame();
    // 0.5 x volume 0.5 x logarithmic fade at twice minDistance (0.5).
    EXPECT_FLOAT_EQ(Left(0), 0.125f);
    EXPECT_FLOAT_EQ(Right(0), 0.125f);
    engine.RunFrames(4);
    EXPECT_TRUE(handle) << "still sounding after 5 of 6 frames";
    engine.Frame();
    EXPECT_FALSE(handle) << "destroyed at the end of the frame in which the sound ended";
}

TEST_F(AudioTest, PlayClipAtPointObjectSwitchedOffEarlyIsStillDestroyed) {
    AudioSource::PlayClipAtPoint(Constant(1.0f), {});
    const Handle<GameObject> handle(GameObject::Find("One shot audio"));
    ASSERT_TRUE(handle);
    handle->SetActive(false);
    // The clip would need 60 frames, so one frame can't have played it out. Switching the object
    // off ends the sound, and that too must lead to the object's removal.
    engine.Frame();
    EXPECT_FALSE(handle);
}

TEST_F(AudioTest, InstantiateCopiesTheSourceWithItsClip) {
    RegisterAudioTypes();

    GameObject* prefab = GameObject::CreateTemplate("Gun");
    auto* original = prefab->AddComponent<AudioSource>();
    original->clip = Constant(1.0f);
    original->volume = 0.3f;
    original->pitch = 1.5f;
    original->loop = true;
    original->spatialBlend = 0.8f;
    original->minDistance = 2.0f;
    original->maxDistance = 40.0f;
    original->rolloff = AudioRolloffMode::Linear;
    original->ignoreListenerPause = true;
    EXPECT_FALSE(original->IsPlaying()) << "a template is never awake";

    GameObject* copy = GameObject::Instantiate(*prefab);
    auto* s = copy->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    // Copy and original refer to the same clip, so the samples aren't duplicated.
    EXPECT_EQ(s->clip, original->clip);
    EXPECT_EQ(s->volume, 0.3f);
    EXPECT_EQ(s->pitch, 1.5f);
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(s->spatialBlend, 0.8f);
    EXPECT_EQ(s->minDistance, 2.0f);
    EXPECT_EQ(s->maxDistance, 40.0f);
    EXPECT_EQ(s->rolloff, AudioRolloffMode::Linear);
    EXPECT_TRUE(s->ignoreListenerPause);
    EXPECT_TRUE(s->IsPlaying()) << "the copy's fields are set before its first enable, so playOnAwake plays";
}

} // namespace
} // namespace engine::test
