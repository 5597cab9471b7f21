/*
 * Tests keyframe curves from two sides: evaluating them and editing their keys. Evaluation is
 * compared with values worked out by hand, between keys and beyond both ends, where the wrap modes
 * decide. Editing goes through AddKey, MoveKey, RemoveKey and SetKeys, which must keep the keys
 * sorted by time with no two at the same time. Their returned indices are therefore positions
 * after sorting.
 */
#include "platform/math/AnimationCurve.h"
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    const AnimationCurve empty;
    EXPECT_EQ(empty.Length(), 0);
    for (const float t : {-5.0f, 0.0f, 3.0f})
        EXPECT_EQ(empty.Evaluate(t), 0.0f);
    // The tangents of 5 must have no effect: with no second key there is no segment, so the value
    // is 7 at any time.
    const AnimationCurve single{Keyframe(2, 7, 5, 5)};
    for (const float t : {-5.0f, 2.0f, 30.0f})
        EXPECT_EQ(single.Evaluate(t), 7.0f);
}

TEST(AnimationCurve, HitsKeysAndInterpolatesWithScaledTangents) {
    const AnimationCurve curve{Keyframe(0, 1, 0, 2), Keyframe(1, 3, -1, 4), Keyframe(3, -2, 0.5f, 0)};
    for (const Keyframe& key : curve.GetKeys())
        EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value) << key.time;

    // Tangents are value per time unit, so a segment twice as long needs twice the parameter-space slope:
    // a flat-ended bump with out slope 1 over 2 seconds peaks at h10(0.5) * 1 * 2 = 0.25 halfway.
    const AnimationCurve bump{Keyframe(0, 0, 0, 1), Keyframe(2, 0, 0, 0)};
    EXPECT_FLOAT_EQ(bump.Evaluate(1.0f), 0.25f);

    // Runs from (0, 0) to (2, 4), so the slope is 4 / 2 = 2 and the value is 2t.
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    for (const float t : {0.25f, 0.5f, 1.0f, 1.9f})
        EXPECT_NEAR(line.Evaluate(t), 2.0f * t, 1e-5f) << t;

    const AnimationCurve ease = AnimationCurve::DefaultEaseInOut();
    EXPECT_EQ(ease.Length(), 2);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // Flat tangents at both ends make the cubic 3t² - 2t³, which is 0.15625 at 0.25, the same as
    // SmoothStep.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), Mathf::SmoothStep(0, 1, 0.25f));

    // An infinite slope can't go through the cubic formula, so such a segment becomes a step: 1
    // until just before the next key, and 5 exactly on it.
    const AnimationCurve step{Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 5)};
    EXPECT_EQ(step.Evaluate(0.9f), 1.0f) << "an infinite tangent holds the start value";
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);

    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 4, 2.5f).Evaluate(1.7f), 2.5f);
}

TEST(AnimationCurve, WrapModesBeforeAndAfterTheKeys) {
    // A straight line v = 2 (t - 1) over t in [1, 3]; starting away from 0 catches wrap maths that forget the offset.
    struct Case {
        // The first applies before the first key and the second after the last key; the rows with
        // two different modes catch a mix-up.
        WrapMode pre, post;
        float t, expected;
    };
    // The range is 2 long and starts at 1. Loop at 0.5 is 0.5 before the start, which wraps to 1.5
    // into the range, so t = 2.5 and v = 3. PingPong at 3.5 is 0.5 past the end and reflects to t
    // = 2.5, again 3. PingPong at 5.5 is 4.5 from the start, half a unit into the next full cycle
    // of 4, so t = 1.5 and v = 1.
    const std::vector<Case> cases = {
        {WrapMode::Clamp, WrapMode::Clamp, 0.0f, 0.0f},       {WrapMode::Clamp, WrapMode::Clamp, 10.0f, 4.0f},
        {WrapMode::Loop, WrapMode::Loop, 4.0f, 2.0f},         {WrapMode::Loop, WrapMode::Loop, 0.5f, 3.0f},
        {WrapMode::Loop, WrapMode::Loop, 7.5f, 1.0f},         {WrapMode::PingPong, WrapMode::PingPong, 3.5f, 3.0f},
        {WrapMode::PingPong, WrapMode::PingPong, 0.5f, 1.0f}, {WrapMode::PingPong, WrapMode::PingPong, 5.5f, 1.0f},
        {WrapMode::Clamp, WrapMode::Loop, 0.5f, 0.0f},        {WrapMode::Clamp, WrapMode::Loop, 3.5f, 1.0f},
        {WrapMode::PingPong, WrapMode::Clamp, 0.5f, 1.0f},    {WrapMode::PingPong, WrapMode::Clamp, 3.5f, 4.0f},
    };
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 4);
    for (const auto& c : cases) {
        curve.preWrapMode = c.pre;
        curve.postWrapMode = c.post;
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-4f)
            << "t " << c.t << " pre " << static_cast<int>(c.pre) << " post " << static_cast<int>(c.post);
    }
}

TEST(AnimationCurve, EditingKeepsKeysSortedAndUnique) {
    AnimationCurve curve;
    // The result is the index where the key lands. The key at time 0 goes in front of the one at
    // time 2, so both calls give 0.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1) << "a second key at the same time is refused";
    EXPECT_EQ(curve.Length(), 3);
    // The refused key must not have overwritten the value already there.
    EXPECT_EQ(curve.GetKeys()[1].value, 10.0f);

    // The times 0, 1, 2 become 1, 2, 5, so the result is the new index 2 and not the old one.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(5, 50)), 2) << "moved to the end";
    EXPECT_EQ(curve.GetKeys()[2], Keyframe(5, 50));
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 0)), -1) << "clashes with the key at time 2";
    EXPECT_EQ(curve.MoveKey(1, Keyframe(2, 21)), 1) << "re-timing a key onto its own time is fine";
    // With three keys, index 3 is out of range, which gives the same -1 as a clash and changes
    // nothing.
    EXPECT_EQ(curve.MoveKey(3, Keyframe(9, 0)), -1);
    EXPECT_EQ(curve.Length(), 3);

    EXPECT_FALSE(curve.RemoveKey(3));
    EXPECT_FALSE(curve.RemoveKey(-1));
    EXPECT_TRUE(curve.RemoveKey(0));
    // Removing index 0 drops the key at time 1 and leaves those at 2 and 5.
    EXPECT_EQ(curve.GetKeys().front().time, 2.0f);

    // Unsorted input with time 3 given twice: it is sorted, and of the two the earlier in the list
    // stays.
    curve.SetKeys({Keyframe(3, 1), Keyframe(-1, 2), Keyframe(3, 7)});
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.GetKeys()[0].time, -1.0f);
    EXPECT_EQ(curve.GetKeys()[1].value, 1.0f) << "the first key at a time wins";
}

} // namespace
} // namespace engine
