/*
 * Checks the scalar helpers, mostly by looping over rows of inputs and expected results and
 * streaming the inputs into the message, so a failing row can be identified. The damping tests
 * instead simulate frames: each result becomes the next input, and the velocity is passed by
 * reference and carried from call to call. Exact comparison is kept for results that must not
 * round, and tolerances are used where wrapping or repeated steps do.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// a, b and c are the arguments of the function under test in call order. Tests of two-argument
// functions set c to 0 and do not read it.
struct ScalarCase {
    float a, b, c, expected;
};

TEST(Mathf, RepeatWrapsIntoLengthIncludingNegatives) {
    // The result lies in [0, length): with length 5, -1 becomes 4 rather than the -1 that
    // std::fmod would give, and 5 itself wraps to 0.
    const std::vector<ScalarCase> cases = {
        {7.0f, 5.0f, 0, 2.0f},  {-1.0f, 5.0f, 0, 4.0f}, {5.0f, 5.0f, 0, 0.0f},  {0.0f, 5.0f, 0, 0.0f},
        {-5.0f, 5.0f, 0, 0.0f}, {12.5f, 5.0f, 0, 2.5f}, {-0.5f, 2.0f, 0, 1.5f}, {361.0f, 360.0f, 0, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-5f) << "Repeat(" << c.a << ", " << c.b << ")";
}

TEST(Mathf, PingPongBouncesBetweenZeroAndLength) {
    // One full period is twice the length. With length 2, 3 is on the way back and gives 1, while
    // 5.5 is 1.5 into the second period and gives 1.5. Negative input mirrors about zero, so -0.5
    // gives 0.5.
    const std::vector<ScalarCase> cases = {
        {0.0f, 2.0f, 0, 0.0f}, {1.0f, 2.0f, 0, 1.0f}, {2.0f, 2.0f, 0, 2.0f},  {3.0f, 2.0f, 0, 1.0f},
        {4.0f, 2.0f, 0, 0.0f}, {5.5f, 2.0f, 0, 1.5f}, {-1.0f, 2.0f, 0, 1.0f}, {-0.5f, 2.0f, 0, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f) << "PingPong(" << c.a << ", " << c.b << ")";
}

TEST(Mathf, InverseLerpClampsAndHandlesEqualEnds) {
    // Rows hold the two ends and then the value. Descending ends work too: (2.5 - 10) / (0 - 10) =
    // 0.75. Equal ends would divide zero by zero, so that row expects 0.
    const std::vector<ScalarCase> cases = {
        {0.0f, 10.0f, 5.0f, 0.5f},  {10.0f, 0.0f, 2.5f, 0.75f}, {0.0f, 10.0f, -5.0f, 0.0f},
        {0.0f, 10.0f, 15.0f, 1.0f}, {3.0f, 3.0f, 3.0f, 0.0f},   {-4.0f, 4.0f, 2.0f, 0.75f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.c), c.expected)
            << "InverseLerp(" << c.a << ", " << c.b << ", " << c.c << ")";
}

TEST(Mathf, LerpClampsButLerpUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    // A factor of 2 is clamped to 1 and gives the end value 4; without clamping, the last check
    // below gets 2 + 2 * 2 = 6.
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
}

TEST(Mathf, MoveTowardsStopsOnTarget) {
    // Rows hold the current value, the target and the largest step. A step of 20 across a gap of
    // 10 must stop at 10 instead of passing it.
    const std::vector<ScalarCase> cases = {
        {0.0f, 10.0f, 3.0f, 3.0f}, {0.0f, 10.0f, 20.0f, 10.0f}, {10.0f, 0.0f, 3.0f, 7.0f},
        {5.0f, 5.0f, 1.0f, 5.0f},  {0.0f, 10.0f, -2.0f, -2.0f}, // a negative step moves away
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.a, c.b, c.c), c.expected)
            << "MoveTowards(" << c.a << ", " << c.b << ", " << c.c << ")";
}

TEST(Mathf, DeltaAngleIsShortestSignedDifference) {
    // Rows hold the current angle and then the target. The result lies in (-180, 180], so 0 to 270
    // is -90, and a half turn is reported as +180 even when the target is given as -180.
    const std::vector<ScalarCase> cases = {
        {0.0f, 90.0f, 0, 90.0f},   {0.0f, 270.0f, 0, -90.0f},  {350.0f, 10.0f, 0, 20.0f}, {10.0f, 350.0f, 0, -20.0f},
        {0.0f, 180.0f, 0, 180.0f}, {0.0f, -180.0f, 0, 180.0f}, {720.0f, 1.0f, 0, 1.0f},   {-45.0f, 45.0f, 0, 90.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << "DeltaAngle(" << c.a << ", " << c.b << ")";
}

TEST(Mathf, AngleInterpolationTakesTheShortWayRound) {
    // The short way from 350 to 10 is +20, so half of it gives 360. The result is not wrapped back
    // to 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // The step of 30 exceeds the remaining 20, so the target comes back as it was passed in, 10
    // and not the equivalent 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f); // lands exactly on the target
}

TEST(Mathf, ApproximatelyIsRelativeForLargeAndAbsoluteNearZero) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The allowed gap grows with the operands: 0.5 is accepted at 1e6, yet 1e-5 is rejected next
    // to 1. Next to zero a purely relative limit would shrink to nothing, so 1e-7 is accepted
    // there by a fixed one.
    const std::vector<Case> cases = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},    {0.0f, 1e-7f, true},  {0.0f, 1e-5f, false},
        {1e6f, 1e6f + 0.5f, true},  {1e6f, 1e6f + 2.0f, false}, {-1.0f, 1.0f, false}, {100.0f, 100.00005f, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << "Approximately(" << c.a << ", " << c.b << ")";
}

TEST(Mathf, SignRoundingAndPowersOfTwo) {
    // Zero counts as positive, and negative zero must behave the same because it compares equal to
    // zero.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    // Halves go to the even neighbour.
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::RoundToInt(2.6f), 3);
    // Floor moves towards negative infinity; a plain cast to int would truncate -1.5 to -1.
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);

    // Zero and negative numbers are not powers of two, and the next power for them is 1. The power
    // after (1 << 30) + 1 would be 2^31, which does not fit in an int, so 0 is expected.
    for (const auto& [v, isPower, next] : std::vector<std::tuple<int, bool, int>>{{0, false, 1},
                                                                                  {1, true, 1},
                                                                                  {3, false, 4},
                                                                                  {4, true, 4},
                                                                                  {1025, false, 2048},
                                                                                  {-8, false, 1},
                                                                                  {1 << 30, true, 1 << 30},
                                                                                  {(1 << 30) + 1, false, 0}}) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(v), isPower) << v;
        EXPECT_EQ(Mathf::NextPowerOfTwo(v), next) << v;
    }
}

TEST(Mathf, SmoothStepEasesWithFlatEnds) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 1.5f), 4.0f);
    // A cubic ease 3t^2 - 2t^3 gives about 0.0003 at t = 0.01, well under the limit, where a
    // linear ramp would give 0.01.
    EXPECT_LT(Mathf::SmoothStep(0.0f, 1.0f, 0.01f), 0.001f); // slope ~0 at the start, unlike a linear ramp
}

// An infinite maxSpeed means no speed limit. initialVelocity has a default, so just the rows that
// arrive fast need to give it.
struct DampCase {
    float from, to, smoothTime, maxSpeed, deltaTime;
    float initialVelocity = 0.0f;
};

TEST(Mathf, SmoothDampConvergesWithoutOvershootOrSpeeding) {
    const std::vector<DampCase> cases = {
        {0.0f, 10.0f, 0.3f, Mathf::Infinity, 1.0f / 60.0f},  {10.0f, -5.0f, 0.3f, Mathf::Infinity, 1.0f / 60.0f},
        {0.0f, 10.0f, 0.1f, Mathf::Infinity, 1.0f},         // huge steps relative to smoothTime
        {0.0f, 10.0f, 0.0f, Mathf::Infinity, 1.0f / 30.0f}, // smoothTime 0 is treated as tiny, not a division by 0
        {0.0f, 100.0f, 0.5f, 20.0f, 1.0f / 60.0f},          // speed-limited
        {0.0f, 1.0f, 0.3f, Mathf::Infinity, 0.02f, 100.0f}, // arriving fast: the spring alone would shoot past
        {1.0f, 0.0f, 0.3f, Mathf::Infinity, 0.02f, -100.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " smoothTime " << c.smoothTime << " dt "
                                        << c.deltaTime << " maxSpeed " << c.maxSpeed);
        // Multiplying by this sign lets one pair of checks serve rising and falling cases, since
        // positive then means towards the target. From 10 to -5, a step from 10 to 9 gives (9 -
        // 10) * -1 = 1.
        const float direction = c.to > c.from ? 1.0f : -1.0f;
        float value = c.from;
        float velocity = c.initialVelocity;
        // Twenty simulated seconds leave room for the speed-limited row, which needs at least 100
        // / 20 = 5 seconds. The checks inside are ASSERTs, so a bad case stops at its first
        // failing step instead of reporting hundreds.
        for (float t = 0.0f; t < 20.0f; t += c.deltaTime) {
            const float next = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
            ASSERT_GE((next - value) * direction, 0.0f) << "moved away from the target at t=" << t;
            ASSERT_LE((next - c.to) * direction, 0.0f) << "overshot at t=" << t;
            // Without a finite limit there is no bound to test. The factor 1.001 allows for
            // rounding in the step, which is at most 20 / 60, about 0.333, for the limited row.
            if (std::isfinite(c.maxSpeed)) {
                ASSERT_LE(std::abs(next - value), c.maxSpeed * c.deltaTime * 1.001f) << "too fast at t=" << t;
            }
            value = next;
        }
        EXPECT_NEAR(value, c.to, 1e-3f);
    }
}

TEST(Mathf, SmoothDampStaysOnTargetAndIgnoresEmptySteps) {
    float velocity = 5.0f; // leftover velocity must not push a value that sits on its target
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.2f, Mathf::Infinity, 0.016f), 3.0f);
    EXPECT_EQ(velocity, 0.0f);
    // With a time step of zero, working out velocity as distance over time would divide by zero.
    // Both the value and the velocity must come back unchanged.
    velocity = 1.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 9.0f, velocity, 0.2f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 1.0f);
}

TEST(Mathf, SmoothDampAngleCrossesZeroTheShortWay) {
    float angle = 350.0f;
    float velocity = 0.0f;
    // 300 steps of 1/60 second are 5 seconds, 25 times the smoothing time. The angle climbs past
    // 360 towards 370 without wrapping, so it must never decrease, and the final check uses
    // DeltaAngle because 370 and 10 are the same heading.
    for (int i = 0; i < 300; ++i) {
        const float next = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_GE(next, angle) << "turned the long way at step " << i;
        angle = next;
    }
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-3f);
}

TEST(Mathf, PerlinNoiseIsBoundedContinuousAndDeterministic) {
    // The extremes start at the opposite ends of the range, so the samples pull them apart.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 50; ++j) {
            // The fractional steps keep the samples spread across the insides of noise cells, and
            // the start values cover negative as well as positive coordinates.
            const float x = -37.3f + static_cast<float>(i) * 0.37f;
            const float y = -11.1f + static_cast<float>(j) * 0.53f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            ASSERT_LT(std::abs(Mathf::PerlinNoise(x + 1e-3f, y) - n), 0.01f) << x << ", " << y;
            ASSERT_LT(std::abs(Mathf::PerlinNoise(x, y + 1e-3f) - n), 0.01f) << x << ", " << y;
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
    }
    EXPECT_GT(highest - lowest, 0.5f) << "noise should use most of its range";
    // At whole coordinates the offset to the nearest lattice corner is zero, so gradient noise
    // contributes nothing there and the result is the midpoint 0.5.
    for (const float x : {-3.0f, 0.0f, 1.0f, 255.0f, 256.0f, 1000.0f})
        EXPECT_FLOAT_EQ(Mathf::PerlinNoise(x, 7.0f), 0.5f);
    // Continuous across cell edges and the 256-unit period, where index arithmetic usually breaks.
    for (const float edge : {0.0f, 1.0f, 256.0f, -256.0f})
        EXPECT_LT(std::abs(Mathf::PerlinNoise(edge - 1e-4f, 3.3f) - Mathf::PerlinNoise(edge + 1e-4f, 3.3f)), 1e-3f)
            << edge;
    // Infinity has no cell index, and converting it to an integer is undefined in C++, so the
    // midpoint is expected instead.
    EXPECT_EQ(Mathf::PerlinNoise(Mathf::Infinity, 0.0f), 0.5f);
}

} // namespace
} // namespace engine
