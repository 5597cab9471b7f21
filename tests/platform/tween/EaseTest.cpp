/*
 * Checks the easing functions against a table of expected values and against the ends of the
 * progress range. One test walks the table, sampling each ease at five inner points and then at 0,
 * 1 and beyond both. The other reads an animation curve through the same `Evaluate` name, where
 * the end value comes from the curve and need not be 1. No engine is set up, as the calls take
 * plain values and return a float.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace engine {

namespace {

// One row of the table. The order of `at` must match `kAt` in the test, since the two are paired
// by index: for InQuad, `at[1]` is 0.3 * 0.3 = 0.09.
struct EaseCase {
    Ease ease;
    std::array<float, 5> at; // at 0.1, 0.3, 0.5, 0.7, 0.9
};

// Reference values of the closed forms, worked out in double precision.
constexpr EaseCase kCases[] = {
    {Ease::Linear, {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}},
    {Ease::InSine, {0.01231166f, 0.1089935f, 0.2928932f, 0.5460095f, 0.8435655f}},
    {Ease::OutSine, {0.1564345f, 0.4539905f, 0.7071068f, 0.8910065f, 0.9876883f}},
    {Ease::InOutSine, {0.02447174f, 0.2061074f, 0.5f, 0.7938926f, 0.9755283f}},
    {Ease::InQuad, {0.01f, 0.09f, 0.25f, 0.49f, 0.81f}},
    {Ease::OutQuad, {0.19f, 0.51f, 0.75f, 0.91f, 0.99f}},
    {Ease::InOutQuad, {0.02f, 0.18f, 0.5f, 0.82f, 0.98f}},
    {Ease::InCubic, {0.001f, 0.027f, 0.125f, 0.343f, 0.729f}},
    {Ease::OutCubic, {0.271f, 0.657f, 0.875f, 0.973f, 0.999f}},
    {Ease::InOutCubic, {0.004f, 0.108f, 0.5f, 0.892f, 0.996f}},
    {Ease::InQuart, {0.0001f, 0.0081f, 0.0625f, 0.2401f, 0.6561f}},
    {Ease::OutQuart, {0.3439f, 0.7599f, 0.9375f, 0.9919f, 0.9999f}},
    {Ease::InOutQuart, {0.0008f, 0.0648f, 0.5f, 0.9352f, 0.9992f}},
    {Ease::InQuint, {1e-05f, 0.00243f, 0.03125f, 0.16807f, 0.59049f}},
    {Ease::OutQuint, {0.40951f, 0.83193f, 0.96875f, 0.99757f, 0.99999f}},
    {Ease::InOutQuint, {0.00016f, 0.03888f, 0.5f, 0.96112f, 0.99984f}},
    {Ease::InExpo, {0.001953125f, 0.0078125f, 0.03125f, 0.125f, 0.5f}},
    {Ease::OutExpo, {0.5f, 0.875f, 0.96875f, 0.9921875f, 0.9980469f}},
    {Ease::InOutExpo, {0.001953125f, 0.03125f, 0.5f, 0.96875f, 0.9980469f}},
    {Ease::InCirc, {0.005012563f, 0.0460608f, 0.1339746f, 0.2858572f, 0.5641101f}},
    {Ease::OutCirc, {0.4358899f, 0.7141428f, 0.8660254f, 0.9539392f, 0.9949874f}},
    {Ease::InOutCirc, {0.01010205f, 0.1f, 0.5f, 0.9f, 0.9898979f}},
    {Ease::InBack, {-0.01431422f, -0.08019954f, -0.0876975f, 0.09286774f, 0.591172f}},
    {Ease::OutBack, {0.408828f, 0.9071323f, 1.087697f, 1.0802f, 1.014314f}},
    {Ease::InOutBack, {-0.03751855f, -0.07883348f, 0.5f, 1.078833f, 1.037519f}},
    {Ease::InElastic, {0.001953125f, -0.00390625f, -0.015625f, 0.125f, -0.25f}},
    {Ease::OutElastic, {1.25f, 0.875f, 1.015625f, 1.003906f, 0.9980469f}},
    {Ease::InOutElastic, {0.0003391566f, 0.02393889f, 0.5f, 0.9760611f, 0.9996608f}},
    {Ease::InBounce, {0.011875f, 0.069375f, 0.234375f, 0.319375f, 0.924375f}},
    {Ease::OutBounce, {0.075625f, 0.680625f, 0.765625f, 0.930625f, 0.988125f}},
    {Ease::InOutBounce, {0.03f, 0.045f, 0.5f, 0.955f, 0.97f}},
};

} // namespace

TEST(Easing, EveryEaseMatchesItsClosedFormAndLandsExactlyOnItsEnds) {
    constexpr float kAt[5] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Easing::Evaluate(c.ease, kAt[i]), c.at[static_cast<std::size_t>(i)], 2e-6f) << "at " << kAt[i];
        // The ends are compared exactly, without the tolerance used above. Progress outside 0 to 1
        // must give the end values too, even for eases that overshoot on the way, such as OutBack
        // with 1.087697 at 0.5.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f);
    }
    // This relies on the enum counting up from 0 without gaps and on InOutBounce staying its last
    // entry, which makes 31 rows.
    EXPECT_EQ(std::size(kCases), static_cast<std::size_t>(Ease::InOutBounce) + 1); // every ease has a row
}

TEST(Easing, ACurveIsReadOverTheProgress) {
    // Each pair is a time and a value. The samples at 0.5 and 1 sit on keys, so the expected
    // values don't depend on how the curve bends between them.
    const AnimationCurve curve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.25f}};
    EXPECT_FLOAT_EQ(Easing::Evaluate(curve, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(curve, 1.0f), 0.25f); // its own end, not forced to 1
    // Progress past the last key holds that key's value.
    EXPECT_FLOAT_EQ(Easing::Evaluate(curve, 3.0f), 0.25f);
}

} // namespace engine
