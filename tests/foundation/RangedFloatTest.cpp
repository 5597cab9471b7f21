/*
 * Checks a pair of floats with limits: how limits are derived, how the setters clamp, and that
 * equality and hash look at the pair alone.
 */
#include "foundation/ValueTypes/RangedFloat.h"

#include <gtest/gtest.h>

namespace {

using VeloranFPSRuntime::CoreModules::ValueTypes::RangedFloat;

TEST(RangedFloatTest, LimitsFollowTheTwoValueConstructorAndTheSettersKeepInside) {
    RangedFloat r(2, 5);
    // Without explicit limits each side gets one unit of room: 2 - 1 = 1 and 5 + 1 = 6.
    EXPECT_EQ(r.GetMinLimit(), 1.0f);
    EXPECT_EQ(r.GetMaxLimit(), 6.0f);
    struct Case {
        bool setMin;
        float value, expected;
    };
    // Each setter clamps on its own side only: a minimum of 5.5 may pass the maximum of 5, and a
    // maximum of -3 may fall below the lower limit of 1.
    const Case cases[] = {
        {true, 0, 1},   {true, 1, 1},  {true, 1.5f, 1.5f},  {true, 5.5f, 5.5f},
        {false, 10, 6}, {false, 6, 6}, {false, 5.9f, 5.9f}, {false, -3, -3},
    };
    for (const Case& c : cases) {
        RangedFloat v(2, 5);
        if (c.setMin) {
            v.SetMin(c.value);
            EXPECT_EQ(v.GetMin(), c.expected) << "SetMin " << c.value;
        } else {
            v.SetMax(c.value);
            EXPECT_EQ(v.GetMax(), c.expected) << "SetMax " << c.value;
        }
    }
}

TEST(RangedFloatTest, EqualityIgnoresLimitsAndTextListsAllFour) {
    EXPECT_EQ(RangedFloat(2, 5), RangedFloat(2, 5, -10, 10));
    EXPECT_NE(RangedFloat(2, 5), RangedFloat(2, 6));
    EXPECT_EQ(RangedFloat(2, 5).GetHashCode(), RangedFloat(2, 5, 0, 0).GetHashCode());
    // 0.0 and -0.0 compare equal, so their hashes must agree.
    EXPECT_EQ(RangedFloat(0.0f, 1).GetHashCode(), RangedFloat(-0.0f, 1).GetHashCode());
    EXPECT_EQ(RangedFloat(1.5f, 3, 0.25f, 10).ToString(), "Min: 1.5, Max: 3, Min Limit: 0.25, Max Limit: 10");
    RangedFloat r;
    r.SetMinLimit(-2);
    r.SetMaxLimit(2);
    r.SetMin(-5);
    r.SetMax(5);
    EXPECT_EQ(r, RangedFloat(-2, 2));
}

} // namespace
