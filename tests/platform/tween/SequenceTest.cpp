#include "TweenTestSupport.h"

#include <vector>

namespace engine::test {

TEST_F(TweenTest, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
    float x = 0, y = 0, z = 0, w = 0;
    int completed = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(x, 1, 1))              // 0 .. 1
        .Append(Linear(y, 1, 1))           // 1 .. 2
        .Join(Linear(z, 2, 0.5f))          // 1 .. 1.5, with the one before
        .Insert(0.25f, Linear(w, 1, 0.5f)) // 0.25 .. 0.75
        .OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    Advance(0.5f);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);
    EXPECT_NEAR(w, 0.5f, 1e-5f);
    Advance(0.75f);
    EXPECT_EQ(x, 1);
    EXPECT_NEAR(y, 0.25f, 1e-5f);
    EXPECT_NEAR(z, 1, 1e-5f);
    EXPECT_EQ(w, 1);
    Advance(0.75f);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(z, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, IntervalsShiftTheTimelineAndCallbacksFireWhenPassed) {
    float x = 0;
    std::vector<std::pair<std::string, float>> fired;
    Sequence s = Tweens::NewSequence();
    auto at = [&](const char* name) { return [&, name] { fired.emplace_back(name, s.Elapsed()); }; };
    s.AppendCallback(at("start"))
        .AppendInterval(0.5f)
        .AppendCallback(at("a"))
        .Append(Linear(x, 1, 1))
        .AppendCallback(at("b"))
        .PrependInterval(0.25f); // everything 0.25 later: start 0.25, a 0.75, the tween 0.75 .. 1.75, b 1.75
    EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
    for (int i = 0; i < 20; ++i)
        Advance(0.1f);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].first, "start");
    EXPECT_NEAR(fired[0].second, 0.3f, 1e-4f); // the first frame at or past 0.25
    EXPECT_EQ(fired[1].first, "a");
    EXPECT_NEAR(fired[1].second, 0.8f, 1e-4f);
    EXPECT_EQ(fired[2].first, "b");
    EXPECT_NEAR(fired[2].second, 1.8f, 1e-4f); // in the frame that ends the sequence
    EXPECT_EQ(x, 1);

    // A callback right at the start fires on the first step.
    bool first = false;
    Tweens::NewSequence().AppendCallback([&] { first = true; }).AppendInterval(1);
    Advance(0.01f);
    EXPECT_TRUE(first);
}

TEST_F(TweenTest, RestartLoopsRewindTheTimelineToItsStartValues) {
    float x = 0;
    int completed = 0;
    // Two tweens of the same value one after the other: 0 -> 1, then 1 -> 3.
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(x, 1, 1)).Append(Linear(x, 3, 1)).SetLoops(2).OnComplete([&] { ++completed; });
    const std::pair<float, float> timeline[] = {{0.5f, 0.5f}, {1.5f, 2}, {2.5f, 0.5f}, {3.5f, 2}, {4.5f, 3}};
    float now = 0;
    for (const auto& [time, expected] : timeline) {
        Advance(time - now);
        now = time;
        EXPECT_NEAR(x, expected, 1e-5f) << "at " << time;
    }
    EXPECT_EQ(completed, 1);

    // Rewinding leaves the first tween's start value, even before the playhead reaches that tween again.
    float y = 0;
    Sequence late = Tweens::NewSequence();
    late.AppendInterval(0.5f).Append(Linear(y, 1, 1)).Append(Linear(y, 3, 1)).SetLoops(2);
    Advance(2.0f); // half-way through the second tween
    EXPECT_NEAR(y, 2, 1e-5f);
    Advance(0.7f); // 0.2 into the second loop, before the first tween
    EXPECT_EQ(y, 0);
}

TEST_F(TweenTest, YoyoLoopsPlayTheTimelineBackwards) {
    float x = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(x, 1, 1)).Append(Linear(x, 3, 1)).SetLoops(2, LoopType::Yoyo);
    const std::pair<float, float> timeline[] = {{1.5f, 2}, {2.25f, 2.5f}, {2.75f, 1.5f}, {3.5f, 0.5f}};
    float now = 0;
    for (const auto& [time, expected] : timeline) {
        Advance(time - now);
        now = time;
        EXPECT_NEAR(x, expected, 1e-5f) << "at " << time;
    }
    Advance(1);
    EXPECT_EQ(x, 0); // back exactly at the start
    EXPECT_FALSE(s.IsActive());

    // Played back into a tween's delay, the value goes back to the tween's start.
    float d = 0;
    Tweens::NewSequence().Append(Linear(d, 1, 1).SetDelay(0.5f)).SetLoops(2, LoopType::Yoyo);
    Advance(1.5f);
    EXPECT_EQ(d, 1);
    Advance(1.25f); // the playhead is back at 0.25, inside the delay
    EXPECT_EQ(d, 0);

    // A nested sequence is played backwards with its parent.
    float z = 0;
    Sequence inner = Tweens::NewSequence();
    inner.Append(Linear(z, 1, 1)).Append(Linear(z, 2, 1));
    Tweens::NewSequence().Append(inner).SetLoops(2, LoopType::Yoyo);
    Advance(1.5f);
    EXPECT_NEAR(z, 1.5f, 1e-5f);
    Advance(1.0f); // back at 1.5
    EXPECT_NEAR(z, 1.5f, 1e-5f);
    Advance(0.75f); // back at 0.75
    EXPECT_NEAR(z, 0.75f, 1e-5f);
}

TEST_F(TweenTest, CallbacksInALoopingSequenceFireOncePerLoop) {
    int passes = 0;
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(0.5f).AppendCallback([&] { ++passes; }).AppendInterval(0.5f).SetLoops(3);
    for (int i = 0; i < 40; ++i)
        Advance(0.1f);
    EXPECT_EQ(passes, 3);
    EXPECT_FALSE(s.IsActive());

    // Yoyo: a callback fires each time the playhead reaches it, not twice where the playhead turns round.
    int atStart = 0;
    int atEnd = 0;
    Tweens::NewSequence()
        .AppendCallback([&] { ++atStart; })
        .AppendInterval(1)
        .AppendCallback([&] { ++atEnd; })
        .SetLoops(3, LoopType::Yoyo);
    for (int i = 0; i < 40; ++i)
        Advance(0.1f);
    EXPECT_EQ(atStart, 2); // the start, and the end of the way back
    EXPECT_EQ(atEnd, 2);   // the ends of the two forward loops

    // A tween that takes no time plays as soon as the playhead reaches it, also right at the start.
    float snap = 0;
    Tweens::NewSequence().Append(Linear(snap, 5, 0)).AppendInterval(1);
    Advance(0.01f);
    EXPECT_EQ(snap, 5);
}

TEST_F(TweenTest, AChildsDelayIsPartOfItsSpanAndSequencesNest) {
    float x = 0, y = 0, z = 0;
    Sequence inner = Tweens::NewSequence();
    inner.Append(Linear(z, 1, 1));
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(x, 1, 1).SetDelay(0.5f)) // 0 .. 1.5, moving from 0.5
        .Append(Linear(y, 1, 1))             // 1.5 .. 2.5
        .Insert(0.5f, inner);                // 0.5 .. 1.5
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Advance(0.25f);
    EXPECT_EQ(x, 0);
    Advance(0.75f); // 1.0
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_NEAR(z, 0.5f, 1e-5f);
    Advance(1); // 2.0
    EXPECT_EQ(x, 1);
    EXPECT_EQ(z, 1);
    EXPECT_NEAR(y, 0.5f, 1e-5f);
}

TEST_F(TweenTest, KillingASequenceEndsItsTweensAndTheyCannotBeControlledAlone) {
    float x = 0, y = 0;
    Tween tx = Linear(x, 1, 1);
    Tween ty = Linear(y, 1, 1);
    Sequence s = Tweens::NewSequence();
    s.Append(tx).Append(ty);
    Advance(0.5f);
    tx.Kill(); // played by the sequence: refused
    EXPECT_TRUE(log.Contains(LogType::Warning, "control the sequence"));
    EXPECT_TRUE(tx.IsActive());
    s.Kill(true);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_FALSE(tx.IsActive());
    EXPECT_FALSE(ty.IsActive());

    float z = 0;
    Sequence t = Tweens::NewSequence();
    t.Append(Linear(z, 1, 1));
    Advance(0.5f);
    t.Kill();
    Advance(1);
    EXPECT_NEAR(z, 0.5f, 1e-5f);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, ASequenceRefusesTweensItCannotPlay) {
    float a = 0, b = 0, c = 0;
    Tween started = Linear(a, 1, 1);
    Advance(0.1f);
    Sequence s = Tweens::NewSequence();
    s.Append(started);
    EXPECT_TRUE(log.Contains(LogType::Error, "already playing"));
    s.Append(Linear(b, 1, 1).SetLoops(-1));
    EXPECT_TRUE(log.Contains(LogType::Error, "endless loops"));
    Tween once = Linear(c, 1, 1);
    s.Append(once);
    Sequence other = Tweens::NewSequence();
    other.Append(once);
    EXPECT_TRUE(log.Contains(LogType::Error, "already in a sequence"));
    s.Append(s);
    EXPECT_TRUE(log.Contains(LogType::Error, "cannot contain itself"));
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    Advance(0.1f);
    s.AppendInterval(1);
    EXPECT_TRUE(log.Contains(LogType::Error, "has started"));
    EXPECT_FLOAT_EQ(s.Duration(), 1);
}

} // namespace engine::test
