// The mixed buffer: levels add, the master and source volumes scale, 3D sounds fade by distance per rolloff and pan
// along the listener's right, pitch and sample rate resample by linear interpolation, and the result is limited.
// Clips hold one constant value, so every output sample is that value times the gains.

#include "tests/platform/audio/AudioTestSupport.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

// The tests render real mixes through the engine and compare single output samples with
// hand-worked gains. Most follow one path: add a listener, start sources, run engine.Frame(), then
// read Left and Right, which see only the latest mix. Voices carry on from frame to frame, so a
// later check in the same test includes whatever is still sounding, and the table-driven tests
// stop or outlast one row's source before the next. Voice positions are checked too, because time
// must advance even when nothing is audible.
TEST_F(AudioTest, SourcesAddUpAndTheSumIsLimited) {
    AddListener();
    AddSource(Constant(1.0f, 0.25f)).Play();
    AddSource(Constant(1.0f, 0.5f)).Play();
    engine.Frame();
    ASSERT_EQ(MixedFrames(), static_cast<std::size_t>(kFrameOutput));
    EXPECT_FLOAT_EQ(Left(0), 0.75f);
    EXPECT_FLOAT_EQ(Right(kFrameOutput - 1), 0.75f);

    // The first two sources are still sounding, since their clips last a second and one frame
    // takes only 1/60 s of it. The new sounds therefore add to 0.75 instead of replacing it.
    AddSource(Constant(1.0f, 0.5f)).Play();
    // Only the one-shot may sound. If PlayOneShot also started the source's own clip, its -4 would
    // drag the sum from 1 down to -3.
    AddSource(Constant(1.0f, -4.0f)).PlayOneShot(Constant(1.0f, -0.25f)); // a one-shot of its own clip
    engine.Frame();
    EXPECT_FLOAT_EQ(Left(0), 1.0f) << "0.25 + 0.5 + 0.5 - 0.25 = 1";
    AddSource(Constant(1.0f, 0.5f)).Play();
    engine.Frame();
    EXPECT_EQ(Left(0), 1.0f) << "1.5 is limited to 1";
}

TEST_F(AudioTest, MasterSourceAndOneShotVolumesMultiply) {
    AddListener();
    // A one-shot brings its own clip, so the source needs none.
    AudioSource& source = AddSource(nullptr);
    source.volume = 0.5f;
    source.PlayOneShot(Constant(1.0f, 0.8f), 0.5f);
    AudioListener::SetVolume(0.5f);
    EXPECT_EQ(AudioListener::GetVolume(), 0.5f);
    engine.Frame();
    // The clip's 0.8 passes through one-shot scale, source volume and master volume, each 0.5,
    // which leaves 0.1.
    EXPECT_FLOAT_EQ(Left(0), 0.8f * 0.5f * 0.5f * 0.5f);

    // The master volume is limited when it is set, with a warning, so the getter already returns
    // 1. The source's volume is a plain field and keeps its 7 until the mixer limits it.
    AudioListener::SetVolume(3.0f);
    EXPECT_EQ(AudioListener::GetVolume(), 1.0f);
    EXPECT_TRUE(log.Contains(LogType::Warning, "AudioListener::volume 3 is outside 0..1; using 1"));
    source.volume = 7.0f; // limited to 1 when mixed
    engine.Frame();
    // Both volumes now count as 1, but the one-shot keeps the 0.5 scale it was started with: 0.8 *
    // 0.5 = 0.4. The voice already playing picks up the new volumes in its next mix.
    EXPECT_FLOAT_EQ(Left(0), 0.8f * 0.5f);

    source.mute = true;
    // Two frames have been mixed, so this is 1600. The muted frame must still bring it to 2400.
    const int before = static_cast<int>(audio.Voices()[0].cursor.position);
    engine.Frame();
    EXPECT_EQ(FirstSound(), -1);
    EXPECT_EQ(static_cast<int>(audio.Voices()[0].cursor.position), before + kFrameOutput) << "muted, still timed";
}

TEST_F(AudioTest, ThreeDSoundsFadeByDistancePerRolloff) {
    AddListener();
    struct Case {
        AudioRolloffMode mode;
        float minDistance, maxDistance, distance, gain;
    };
    const auto Log = AudioRolloffMode::Logarithmic;
    const auto Lin = AudioRolloffMode::Linear;
    // The logarithmic gains are minDistance / distance, with the distance held within min..max: 5
    // / 20 = 0.25, and 40 with a maximum of 10 stays at 1 / 10. The linear gains fall from 1 at
    // minDistance to 0 at maxDistance: 3.5 in 1..11 gives 1 - 2.5 / 10 = 0.75.
    const Case cases[] = {
        {Log, 1, 500, 0.5f, 1.0f}, {Log, 1, 500, 1, 1.0f},   {Log, 1, 500, 2, 0.5f},    {Log, 1, 500, 4, 0.25f},
        {Log, 5, 500, 10, 0.5f},   {Log, 5, 500, 20, 0.25f}, {Log, 1, 10, 10, 0.1f},    {Log, 1, 10, 40, 0.1f},
        {Lin, 1, 11, 1, 1.0f},     {Lin, 1, 11, 6, 0.5f},    {Lin, 1, 11, 3.5f, 0.75f}, {Lin, 1, 11, 11, 0.0f},
        {Lin, 1, 11, 30, 0.0f},    {Lin, 10, 30, 20, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mode == Log ? "logarithmic" : "linear") << " " << c.minDistance << ".."
                                        << c.maxDistance << " at " << c.distance);
        AudioSource& source = AddSource(Constant(1.0f, 0.5f), {0.0f, 0.0f, c.distance});
        source.spatialBlend = 1.0f;
        source.rolloff = c.mode;
        source.minDistance = c.minDistance;
        source.maxDistance = c.maxDistance;
        source.Play();
        engine.Frame();
        EXPECT_NEAR(Left(0), 0.5f * c.gain, 1e-6f);
        EXPECT_NEAR(Right(0), 0.5f * c.gain, 1e-6f) << "straight ahead: both ears alike";
        // The one-second clip would otherwise sound on and add to the next row's mix.
        source.Stop();
    }
}

TEST_F(AudioTest, SpatialBlendMixesTheFlatAndThe3DLevel) {
    AddListener();
    AudioSource& source = AddSource(Constant(1.0f, 0.5f), {0.0f, 0.0f, 4.0f}); // logarithmic fade 0.25
    source.spatialBlend = 0.5f;
    source.Play();
    engine.Frame();
    // Half of the gain is flat and half takes the fade: 0.5 + 0.5 * 0.25 = 0.625, so the sample is
    // 0.3125. The source is straight ahead, so no pan enters into it.
    EXPECT_FLOAT_EQ(Left(0), 0.5f * (0.5f + 0.5f * 0.25f));
    source.spatialBlend = 0.0f;
    engine.Frame();
    EXPECT_FLOAT_EQ(Left(0), 0.5f) << "2D ignores the distance";
}

TEST_F(AudioTest, ThreeDSoundsPanAlongTheListenersRight) {
    struct Case {
        const char* name;
        float yaw; // of the listener, degrees about +Y
        Vector3 position;
        float blend;
        float left, right; // gains on a sample of 0.5
    };
    // A pan lowers the far ear and leaves the near one at full level. At {3, 0, 4} the direction's
    // share along the right is 3 / 5 = 0.6, so the left gain is 1 - 0.6 = 0.4. Half blend halves
    // the pan, leaving 0.5 on the left. At yaw 90 the listener's right points along -Z, so a sound
    // at +Z is on the left.
    const Case cases[] = {
        {"to the right", 0, {5, 0, 0}, 1, 0.0f, 1.0f},
        {"to the left", 0, {-5, 0, 0}, 1, 1.0f, 0.0f},
        {"ahead", 0, {0, 0, 5}, 1, 1.0f, 1.0f},
        {"behind", 0, {0, 0, -5}, 1, 1.0f, 1.0f},
        {"ahead and right", 0, {3, 0, 4}, 1, 0.4f, 1.0f},
        {"half 3D to the right", 0, {5, 0, 0}, 0.5f, 0.5f, 1.0f},
        {"2D to the right", 0, {5, 0, 0}, 0, 1.0f, 1.0f},
        {"listener turned right: old ahead is now left", 90, {0, 0, 5}, 1, 1.0f, 0.0f},
        {"listener turned right: behind is now right", 90, {0, 0, -5}, 1, 0.0f, 1.0f},
        {"listener turned round", 180, {5, 0, 0}, 1, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioListener& listener = AddListener({}, c.yaw);
        AudioSource& source = AddSource(Constant(1.0f, 0.5f), c.position);
        source.spatialBlend = c.blend;
        source.minDistance = 10.0f; // inside minDistance: no fade, only the pan
        source.Play();
        engine.Frame();
        EXPECT_NEAR(Left(0), 0.5f * c.left, 1e-5f);
        EXPECT_NEAR(Right(0), 0.5f * c.right, 1e-5f);
        source.Stop();
        // Only the first enabled listener is heard, so this one must be gone before the next row
        // adds its own. The extra frame lets the destruction take effect.
        Object::Destroy(&listener.GetGameObject());
        engine.Frame();
    }
}

TEST_F(AudioTest, StereoClipsKeepTheirChannels) {
    AddListener();
    auto clip = AudioClip::Create("stereo", 4800, 2, 48000);
    std::vector<float> data;
    // Samples are interleaved, left then right. The 4800 frames last six engine frames, so the
    // clip is still sounding in the second mix.
    for (int i = 0; i < 4800; ++i)
        data.insert(data.end(), {0.5f, -0.25f});
    clip->SetData(data);
    AudioSource& source = AddSource(clip, {-5.0f, 0.0f, 0.0f});
    source.Play();
    engine.Frame();
    // The source stands to the left, but at the default blend it is 2D and its position changes
    // nothing.
    EXPECT_EQ(Left(0), 0.5f);
    EXPECT_EQ(Right(0), -0.25f);
    source.spatialBlend = 1.0f;
    source.minDistance = 10.0f;
    engine.Frame();
    // The pan scales each channel in place. Folding the right channel's -0.25 into the left would
    // give 0.25 here.
    EXPECT_EQ(Left(0), 0.5f);
    EXPECT_EQ(Right(0), 0.0f) << "panned hard left, the right channel is gone";
}

TEST_F(AudioTest, PitchAndSampleRateResampleByLinearInterpolation) {
    AddListener();
    struct Case {
        int frequency;
        float pitch;
        std::vector<float> expected; // first output frames, from a clip holding 0, 1/8, 2/8, ..., 7/8
    };
    // Each output frame moves the clip position by frequency / 48000 * pitch. At 24000 Hz that is
    // half a clip frame, so every second value lies midway between two samples; 96000 Hz at pitch
    // 0.5 cancels out to a step of 1. At pitch 2 the positions are 0, 2, 4, 6, and the next, 8, is
    // past the end.
    const Case cases[] = {
        {48000, 1.0f, {0, 1 / 8.f, 2 / 8.f, 3 / 8.f, 4 / 8.f, 5 / 8.f}},
        {24000, 1.0f, {0, 1 / 16.f, 2 / 16.f, 3 / 16.f, 4 / 16.f, 5 / 16.f}},
        {48000, 2.0f, {0, 2 / 8.f, 4 / 8.f, 6 / 8.f, 0, 0}}, // four frames, then it has ended
        {96000, 0.5f, {0, 1 / 8.f, 2 / 8.f, 3 / 8.f, 4 / 8.f, 5 / 8.f}},
        {48000, 0.25f, {0, 1 / 32.f, 2 / 32.f, 3 / 32.f, 4 / 32.f, 5 / 32.f}},
        {12000, 1.0f, {0, 1 / 32.f, 2 / 32.f, 3 / 32.f, 4 / 32.f, 5 / 32.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz at pitch " << c.pitch);
        auto clip = AudioClip::Create("ramp", 8, 1, c.frequency);
        clip->SetData(std::vector<float>{0, 1 / 8.f, 2 / 8.f, 3 / 8.f, 4 / 8.f, 5 / 8.f, 6 / 8.f, 7 / 8.f});
        AudioSource& source = AddSource(clip);
        source.pitch = c.pitch;
        source.Play();
        engine.Frame();
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_FLOAT_EQ(Left(i), c.expected[i]) << "output frame " << i;
            EXPECT_EQ(Right(i), Left(i));
        }
        source.Stop();
    }
}

TEST_F(AudioTest, TheLastFrameOfAClipHoldsAndThenTheVoiceIsSilent) {
    AddListener();
    auto clip = AudioClip::Create("two", 2, 1, 24000);
    clip->SetData(std::vector<float>{0.25f, 0.75f});
    AddSource(clip).Play();
    engine.Frame();
    const std::vector<float> got{Left(0), Left(1), Left(2), Left(3), Left(4)};
    // The position moves by half a clip frame: 0, 0.5, 1, 1.5, 2. At 1.5 there is no following
    // sample to blend with, so 0.75 is held, and at 2 the clip has ended.
    EXPECT_EQ(got, (std::vector<float>{0.25f, 0.5f, 0.75f, 0.75f, 0.0f}));
    EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioTest, WithoutAListenerNothingIsHeardButTimeIsKept) {
    AudioSource& source = AddSource(Constant(1.0f));
    source.Play();
    engine.RunFrames(2);
    EXPECT_EQ(FirstSound(), -1);
    EXPECT_EQ(source.GetTimeSamples(), 2 * kFrameOutput);
    EXPECT_EQ(log.Messages(LogType::Warning).size(), 1u) << "warned once, not every frame";
    AddListener();
    engine.Frame();
    // The voice is already 1600 frames in, so it is heard from the first output frame of the next
    // mix.
    EXPECT_EQ(FirstSound(), 0);
}

TEST_F(AudioTest, OnlyTheFirstEnabledListenerIsHeard) {
    AudioListener& first = AddListener({-5.0f, 0.0f, 0.0f});
    GameObject* other = GameObject::Create("Second ears");
    other->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    other->AddComponent<AudioListener>();
    // The warning comes as soon as the second listener is added, before any frame runs.
    EXPECT_TRUE(log.Contains(LogType::Warning, "two enabled AudioListeners, on 'Listener' and 'Second ears'"));
    EXPECT_EQ(audio.GetListener(), &first);

    AudioSource& source = AddSource(Constant(1.0f, 0.5f)); // at the origin: right of the first, left of the second
    source.spatialBlend = 1.0f;
    source.minDistance = 10.0f;
    source.Play();
    engine.Frame();
    // Seen from x = -5 the source is fully to the right, so the left ear gets nothing. From x = 5
    // the sides swap.
    EXPECT_EQ(Left(0), 0.0f);
    first.SetEnabled(false);
    engine.Frame();
    EXPECT_EQ(Right(0), 0.0f) << "the second listener took over";
}

TEST_F(AudioTest, ALongFrameMovesVoicesOnButMixesAtMostOneSecond) {
    AddListener();
    AudioSource& longOne = AddSource(Constant(5.0f, 0.25f));
    AudioSource& shortOne = AddSource(Constant(2.0f, 0.5f));
    longOne.Play();
    shortOne.Play();
    engine.Step(3.0f);
    EXPECT_EQ(MixedFrames(), static_cast<std::size_t>(AudioSystem::kMaxMixFrames));
    EXPECT_FALSE(shortOne.IsPlaying()) << "its 2 s were inside the 3 s frame";
    EXPECT_EQ(longOne.GetTimeSamples(), 3 * 48000);
    // The 3 s step passes over its first two seconds and mixes the third. The short clip ended at
    // 2 s, so only 0.25 is left; mixing the first second instead would give 0.75.
    EXPECT_FLOAT_EQ(Left(0), 0.25f) << "the mixed second is the last of the frame";
}

TEST_F(AudioTest, FractionsOfAnOutputFrameAreCarriedToLaterFrames) {
    AudioSource& source = AddSource(Constant(1.0f));
    source.Play();
    std::size_t total = 0;
    for (int i = 0; i < 8; ++i) {
        engine.Step(1.0f / 1024.0f); // 46.875 output frames each
        EXPECT_TRUE(MixedFrames() == 46 || MixedFrames() == 47) << MixedFrames();
        total += MixedFrames();
    }
    // 8 * 46.875 is exactly 375. Dropping the fraction each time would give 368, and rounding up
    // 376.
    EXPECT_EQ(total, 375u);
    EXPECT_EQ(source.GetTimeSamples(), 375);
}

} // namespace
} // namespace engine::test
