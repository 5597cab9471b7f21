/*
 * Drives single tweens through frames of chosen length and checks the values they write, the
 * callbacks they fire and the messages they log. Most tests follow one path: create a tween
 * through `Linear` or a `Tweens` function, set its options before its first step, call `Advance`,
 * then compare. Value tweens hold references to local variables, so those locals must live as long
 * as frames are stepped with the tween active. Where a test wants a tween refused, stopped or cut
 * short, it steps on afterwards or checks the handle and the log to show what remained.
 */
#include "TweenTestSupport.h"

#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include <stdexcept>
#include <vector>

namespace engine::test {

TEST_F(TweenTest, AValueFollowsItsEaseAndLandsExactlyOnTheEnd) {
    // The start and end are chosen so that adding the scaled difference of 6.2 to 1.1 may not give
    // exactly 7.3 in float. The exact check below therefore needs the end value itself to be
    // written on the last step.
    float value = 1.1f;
    std::vector<float> seen;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 7.3f, 1.0f).SetEase(Ease::InQuad).OnUpdate([&] {
        seen.push_back(value);
    });
    // Quarters add up to 1 without rounding, so the fourth frame ends the tween. Four entries in
    // `seen` show that the ending frame calls OnUpdate as well.
    for (int i = 0; i < 4; ++i)
        Advance(0.25f);
    ASSERT_EQ(seen.size(), 4u);
    // InQuad squares the progress: a quarter of the time gives 0.25 * 0.25 = 0.0625 of the way, or
    // 1.4875.
    EXPECT_NEAR(seen[0], 1.1f + 6.2f * 0.0625f, 1e-5f);
    EXPECT_NEAR(seen[1], 1.1f + 6.2f * 0.25f, 1e-5f);
    EXPECT_NEAR(seen[2], 1.1f + 6.2f * 0.5625f, 1e-5f);
    EXPECT_EQ(value, 7.3f); // exact, not within rounding
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, NewTweensUseTheDefaultEase) {
    float value = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    Advance(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-6f); // OutQuad
}

TEST_F(TweenTest, TheDelayRunsFirstAndTheStartValueIsReadWhenItEnds) {
    float value = 0;
    bool started = false;
    Tween t = Linear(value, 10, 1).SetDelay(0.5f).OnStart([&] { started = true; });
    Advance(0.25f);
    EXPECT_FALSE(started);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(t.IsPlaying());
    value = 4;     // changed during the delay: the tween starts from here
    // This frame spans the end of the delay: 0.75 s have passed, 0.5 of them delay. The rest of
    // the frame counts towards the tween, giving 4 + 6 * 0.25 = 5.5.
    Advance(0.5f); // 0.25 s into the tween
    EXPECT_TRUE(started);
    EXPECT_NEAR(value, 4 + 6 * 0.25f, 1e-5f);
    Advance(0.75f);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive());
}

namespace {

// One moment in the life of a looping tween. `active` also decides the expected number of
// completions: none while it runs, one when it has ended.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float time;
    float expected; // a linear tween from 0 to 10 over 1 s
    bool active;
};

} // namespace

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    const LoopCase cases[] = {
        {"restart, first loop", 3, LoopType::Restart, 0.5f, 5, true},
        {"restart, second loop", 3, LoopType::Restart, 1.25f, 2.5f, true},
        {"restart, third loop", 3, LoopType::Restart, 2.75f, 7.5f, true},
        {"restart, done", 3, LoopType::Restart, 3.5f, 10, false},
        {"yoyo, going", 2, LoopType::Yoyo, 0.75f, 7.5f, true},
        {"yoyo, coming back", 2, LoopType::Yoyo, 1.25f, 7.5f, true},
        {"yoyo, almost back", 2, LoopType::Yoyo, 1.9f, 1, true},
        {"yoyo, an even count ends at the start", 2, LoopType::Yoyo, 2.5f, 0, false},
        {"yoyo, an odd count ends at the end", 3, LoopType::Yoyo, 3.5f, 10, false},
        {"endless restart", -1, LoopType::Restart, 10.5f, 5, true},
        {"endless yoyo", -1, LoopType::Yoyo, 11.25f, 7.5f, true},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0;
        int completed = 0;
        Tween t = Linear(value, 10, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
        // A single frame jumps to the time, so several loops may pass in one step. For the endless
        // yoyo at 11.25 s, eleven loops are done and the twelfth runs back, so a quarter of it
        // leaves the value at 7.5.
        Advance(c.time);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        EXPECT_EQ(t.IsActive(), c.active);
        EXPECT_EQ(completed, c.active ? 0 : 1);
        // Unfinished tweens still refer to this iteration's `value` and `completed`. Without the
        // kill, the next case's frame would write through references to locals that are gone.
        t.Kill();
    }
}

TEST_F(TweenTest, KillStopsWhereItIsUnlessAskedToComplete) {
    float a = 0;
    float b = 0;
    float c = 0;
    int completions = 0;
    Tween ta = Linear(a, 10, 1).OnComplete([&] { ++completions; });
    Tween tb = Linear(b, 10, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Tween tc = Linear(c, 10, 1).SetLoops(-1).OnComplete([&] { ++completions; });
    Advance(0.5f);
    ta.Kill();
    EXPECT_EQ(a, 5);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(ta.IsActive());

    // Three yoyo loops finish on a forward one, so the final value is 10 and not the start value.
    // OnComplete fires once, not once for each loop skipped.
    tb.Kill(true); // jumps past the loops left to the final value
    EXPECT_EQ(b, 10);
    EXPECT_EQ(completions, 1);
    Advance(1.0f); // 1.5 s: half-way through the second loop
    tc.Complete(); // an endless tween completes its current loop
    EXPECT_EQ(c, 10);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(tc.IsActive());
    tc.Complete(); // harmless on a handle that reads inactive
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, CompletingATweenStillInItsDelayStartsAndEndsIt) {
    float value = 3;
    std::vector<std::string> calls;
    Tween t = Linear(value, 10, 1)
                  .SetDelay(5)
                  .OnStart([&] { calls.push_back("start"); })
                  .OnUpdate([&] { calls.push_back("update"); })
                  .OnComplete([&] { calls.push_back("complete"); });
    // No frame has run yet, so the call itself must do all the work: skip the 5 s delay, read the
    // start value, write the end value and fire each callback once in the usual order.
    t.Complete();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "complete"}));
}

TEST_F(TweenTest, PausedTweensWaitAndPlayGoesOn) {
    float value = 0;
    Tween t = Linear(value, 10, 1);
    Advance(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    // These 5 s would finish the tween several times over if paused time counted. After Play it
    // resumes from 0.25 s, and another 0.5 s brings it to 7.5.
    Advance(5);
    EXPECT_NEAR(value, 2.5f, 1e-5f);
    t.Play();
    Advance(0.5f);
    EXPECT_NEAR(value, 7.5f, 1e-5f);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensButNotUnscaledOnes) {
    float scaled = 0;
    float unscaled = 0;
    Linear(scaled, 10, 1);
    // `SetUpdate(true)` puts this tween on unscaled time, so the time scale set below doesn't
    // affect it.
    Linear(unscaled, 10, 1).SetUpdate(true);
    Time::SetTimeScale(0);
    Advance(0.5f);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 5, 1e-5f);
    Time::SetTimeScale(2);
    // At scale 2 the frame is worth 0.5 s to the scaled tween, which goes from 0 to 5. The other
    // gets 0.25 s on top of its earlier 0.5 s.
    Advance(0.25f);
    EXPECT_NEAR(scaled, 5, 1e-5f);
    EXPECT_NEAR(unscaled, 7.5f, 1e-5f);
}

TEST_F(TweenTest, DestroyingTheTargetEndsTheTweenSilently) {
    GameObject* go = GameObject::Create("Mover");
    bool completed = false;
    bool updatedAfter = false;
    bool destroyed = false;
    // OnUpdate copies `destroyed` on each call, so `updatedAfter` turns true if an update runs
    // after the flag is set. The flag must not be set before the frame that carries out the
    // destruction, as the tween may still update in it.
    Tween t = Tweens::Move(go->GetTransform(), {10, 0, 0}, 1)
                  .SetEase(Ease::Linear)
                  .OnUpdate([&] { updatedAfter = destroyed; })
                  .OnComplete([&] { completed = true; });
    Advance(0.25f);
    EXPECT_NEAR(go->GetTransform().GetPosition().x, 2.5f, 1e-4f);
    Object::Destroy(go);
    Advance(0.25f); // destroyed at the end of this frame (the tween still moved it in it)
    destroyed = true;
    Advance(0.25f);
    // By now more than the tween's 1 s has passed, so a tween that had outlived its target would
    // have completed and set the flag.
    Advance(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FALSE(updatedAfter);
    EXPECT_EQ(Manager().ActiveCount(), 0u);

    // The same for a getter/setter tween linked to an object.
    GameObject* owner = GameObject::Create("Owner");
    float value = 0;
    // A getter and setter give the tween no object to watch, so SetTarget ties its life to
    // `owner`.
    Tween linked = Linear(value, 1, 1).SetTarget(*owner);
    Object::Destroy(owner);
    // The first frame may still move the value to 0.5. The second would bring it to 1, so a value
    // below 1 shows that the tween stopped with its owner.
    Advance(0.5f);
    Advance(0.5f);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_LT(value, 1);
}

TEST_F(TweenTest, CallbacksRunInOrderAndAThrowingOneIsLogged) {
    float value = 0;
    std::vector<std::string> calls;
    Linear(value, 1, 0.5f)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] {
            // The call is recorded before the throw, so the list shows that the second update and
            // the completion still come after the first exception.
            calls.push_back("update");
            throw std::runtime_error("listener bug");
        })
        .OnComplete([&] { calls.push_back("complete"); });
    Advance(0.25f);
    Advance(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "complete"}));
    EXPECT_TRUE(log.Contains(LogType::Exception, "listener bug"));
}

TEST_F(TweenTest, AGetterOrSetterThrowingAnythingIsLoggedAndOtherTweensGoOn) {
    float value = 0;
    // An int is thrown so that a handler for std::exception alone would not catch it. The first
    // tween fails when its start value is read, the second when its value is written; the third,
    // created after them, must still move in the same frame.
    Tweens::To([]() -> float { throw 42; }, [](float) {}, 1, 1);
    Tweens::To([] { return 0.0f; }, [](float) { throw 42; }, 1, 1);
    Linear(value, 1, 1);
    Advance(0.5f);
    EXPECT_TRUE(log.Contains(LogType::Exception, "Reading a tween's start value failed: an exception that is not a "
                                                 "std::exception"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "Setting a tween's value failed: an exception that is not a "
                                                 "std::exception"));
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, AHandleReadsInactiveOnceItsTweenEndedEvenWhenTheSlotIsReused) {
    float a = 0;
    float b = 0;
    Tween first = Linear(a, 1, 0.1f);
    Advance(0.2f);
    EXPECT_FALSE(first.IsActive());
    Tween second = Linear(b, 1, 1); // takes the freed slot
    first.Kill(true);               // must not reach the new tween
    // Had the old handle reached the slot's new tween, `Kill(true)` would have ended it and set
    // `b` to 1. Matching the slot alone is thus not enough for a handle to count as active.
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, ZeroDurationEndsOnTheFirstStepAndBadOptionsAreRefused) {
    float value = 0;
    Tween t = Linear(value, 4, 0);
    // A refused option logs an error and leaves the setting as it was, while the chain goes on.
    // The tween therefore keeps its single loop and no delay, and ends in the first frame.
    t.SetLoops(0).SetDelay(-1);
    EXPECT_TRUE(log.Contains(LogType::Error, "loop count 0"));
    EXPECT_TRUE(log.Contains(LogType::Error, "delay -1"));
    Advance(0.01f);
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(t.IsActive());

    float other = 0;
    Tween u = Linear(other, 1, 1);
    Advance(0.1f);
    u.SetEase(Ease::InBack); // too late: it has started
    EXPECT_TRUE(log.Contains(LogType::Warning, "SetEase"));
    Advance(0.4f);
    // The refused call leaves the linear ease in place: 0.5 s gives 0.5, whereas InBack would be
    // slightly below 0 here.
    EXPECT_NEAR(other, 0.5f, 1e-5f);
}

TEST_F(TweenTest, RotationTakesTheShortestWayOrTheFullAngle) {
    Transform& t = GameObject::Create("Turret")->GetTransform();
    // A yaw of 270 degrees is the same orientation as -90, so the shortest way turns back and
    // passes -45 at half time. Comparing by the angle between rotations makes both spellings of
    // the end equal.
    Tweens::Rotate(t, {0, 270, 0}, 1).SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_NEAR(Quaternion::Angle(t.GetRotation(), Quaternion::Euler(0, -45, 0)), 0, 0.05f); // 90 degrees back
    Advance(0.5f);
    EXPECT_NEAR(Quaternion::Angle(t.GetRotation(), Quaternion::Euler(0, 270, 0)), 0, 0.05f);

    Transform& wheel = GameObject::Create("Wheel")->GetTransform();
    std::vector<Quaternion> roll;
    Tweens::LocalRotate(wheel, {0, 0, 720}, 1, RotateMode::FullAngle).SetEase(Ease::Linear).OnUpdate([&] {
        roll.push_back(wheel.GetLocalRotation());
    });
    // Each frame covers an eighth of 720 degrees, a quarter turn.
    for (int i = 0; i < 8; ++i)
        Advance(0.125f);
    ASSERT_EQ(roll.size(), 8u);
    // Two whole turns: every quarter turn shows up twice on the way (the shortest way would not move at all).
    const float quarters[8] = {90, 180, 270, 0, 90, 180, 270, 0};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(Quaternion::Angle(roll[i], Quaternion::Euler(0, 0, quarters[i])), 0, 0.05f) << i;
}

TEST_F(TweenTest, UiTargetsReachTheirEndValues) {
    GameObject* go = GameObject::Create("Element");
    auto* rt = go->AddComponent<RectTransform>();
    auto* image = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    GameObject* labelObject = GameObject::Create("Label");
    labelObject->AddComponent<RectTransform>();
    auto* text = labelObject->AddComponent<Text>();
    image->color = Color::White();
    image->SetFillAmount(0);
    Tweens::AnchoredMove(*rt, {100, -50}, 1).SetEase(Ease::Linear);
    Tweens::Fade(*image, 0.2f, 1).SetEase(Ease::Linear);
    Tweens::Fade(*group, 0, 1).SetEase(Ease::Linear);
    // Fade and Fill run on the same image at once. They change different properties, so neither
    // may end or replace the other.
    Tweens::Fill(*image, 1, 1).SetEase(Ease::Linear);
    Tweens::ColorTo(*text, Color(1, 0, 0, 0.5f), 1).SetEase(Ease::Linear);
    Advance(0.5f);
    // Half-way values depend on the starts too: the image's alpha goes from 1 to 0.2 and reads
    // 0.6. The position, the group's alpha and the text's colour are not set above, so their
    // defaults count here.
    EXPECT_NEAR(rt->GetAnchoredPosition().x, 50, 1e-4f);
    EXPECT_NEAR(image->color.a, 0.6f, 1e-5f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(image->GetFillAmount(), 0.5f, 1e-5f);
    EXPECT_NEAR(text->color.g, 0.5f, 1e-5f);
    Advance(0.5f);
    // The end values are compared exactly, as each tween must write its given end and not a
    // computed one.
    EXPECT_EQ(rt->GetAnchoredPosition().x, 100.0f);
    EXPECT_EQ(rt->GetAnchoredPosition().y, -50.0f);
    EXPECT_EQ(image->color.a, 0.2f);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(image->GetFillAmount(), 1.0f);
    EXPECT_EQ(text->color.r, 1.0f);
    EXPECT_EQ(text->color.a, 0.5f);
}

} // namespace engine::test
