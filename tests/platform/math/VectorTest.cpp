/*
 * Feeds hand-worked inputs to the two-, three- and four-component vector functions and compares
 * the results with literal answers. Plain EXPECT_EQ on vectors goes through their own tolerant
 * comparison, while Near and EXPECT_NEAR state a tolerance where trigonometry or iteration adds
 * rounding. Together the cases pin the conventions that callers depend on: the handedness of the
 * cross product, the sign of angles, clamping at the end points, and zero results for zero-length
 * input. The tests share no state, so they can run in any order.
 */
#include "MathTestSupport.h"

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

using test::Near;

TEST(Vector3, CrossIsLeftHanded) {
    struct Case {
        Vector3 a, b, expected;
    };
    // The first three rows go round the cycle right, up, forward; the fourth swaps the operands of
    // the first and so flips the sign. The last row checks that lengths multiply: z = 2 * 3 - 0 *
    // 0 = 6.
    const std::vector<Case> cases = {
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {Vector3::Up(), Vector3::Right(), Vector3::Back()},
        {{2, 0, 0}, {0, 3, 0}, {0, 0, 6}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vector3::Cross(c.a, c.b), c.expected) << c.a.ToString() << " x " << c.b.ToString();
}

TEST(Vector3, EqualityIsApproximateToOneHundredThousandth) {
    // A gap of about 1e-6 in one component still counts as equal, while 1e-4 does not. The
    // EXPECT_EQ checks on vectors below therefore forgive float noise but not a real error.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f));
    EXPECT_NE(Vector2(1, 2), Vector2(1.0001f, 2));
    EXPECT_EQ(Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4.000001f));
}

TEST(Vector3, NormalizedAndMagnitude) {
    // 9 + 16 + 144 = 169, whose root is exactly 13.
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).Magnitude(), 13.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).SqrMagnitude(), 169.0f);
    EXPECT_TRUE(Near(Vector3(0, 0, 5).Normalized(), Vector3::Forward(), 1e-6f));
    // A length of 1e-7 falls under the cut-off, so the result is zero instead of (1, 0, 0);
    // callers can get a zero vector back from normalizing.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).Normalized(), Vector3::Zero()) << "tiny vectors have no direction";
    Vector3 v(0, -2, 0);
    v.Normalize();
    EXPECT_EQ(v, Vector3::Down());
}

TEST(Vector3, AngleIsUnsignedDegreesAndPreciseForSmallAngles) {
    struct Case {
        Vector3 from, to;
        float expected;
    };
    // 0.01 degrees is about 1.7e-4 radians, whose cosine is 1 - 1.5e-8 and rounds to 1 in a float.
    // An angle taken from the arc cosine of a float dot product would come out as 0, a hundred
    // times the tolerance away from the expected value.
    const float tiny = 0.01f * Mathf::Deg2Rad;
    const std::vector<Case> cases = {
        {Vector3::Forward(), Vector3::Right(), 90.0f},
        {Vector3::Forward(), Vector3::Left(), 90.0f},
        {Vector3::Forward(), Vector3::Back(), 180.0f},
        {Vector3::Forward(), {0, 0, 3}, 0.0f},
        {{1, 1, 0}, Vector3::Right(), 45.0f},
        {Vector3::Zero(), Vector3::Forward(), 0.0f},
        {Vector3::Forward(), {std::sin(tiny), 0, std::cos(tiny)}, 0.01f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-4f) << c.from.ToString() << " " << c.to.ToString();
}

TEST(Vector3, SignedAngleFollowsTheRotationConvention) {
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, 1e-4f);
    // Turning the axis over reverses the sign for the same pair of vectors.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Down()), -90.0f, 1e-4f);
    // Rotating by the signed angle about the axis must carry `from` onto `to`.
    const Vector3 from{1, 0.2f, 0.5f};
    const Vector3 to{-0.3f, 0.2f, 0.9f};
    const Vector3 axis{0, 1, 0};
    // Turning about y cannot change a height or a length, so both vectors are flattened and
    // normalized first: (1, 0.2, 0.5) becomes (1, 0, 0.5) before scaling. Otherwise no angle could
    // carry one onto the other.
    const Vector3 a = Vector3::ProjectOnPlane(from, axis).Normalized();
    const Vector3 b = Vector3::ProjectOnPlane(to, axis).Normalized();
    EXPECT_TRUE(Near(Quaternion::AngleAxis(Vector3::SignedAngle(a, b, axis), axis) * a, b));
}

TEST(Vector3, ProjectionAndReflection) {
    // The axis need not have unit length: the dot product 8 over the squared length 4 gives 2 *
    // (0, 2, 0) = (0, 4, 0). The plane projection is what remains, (3, 0, 5).
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::Up()), Vector2(1, 1));
}

TEST(Vector3, MoveTowardsAndClampMagnitudeNeverOvershoot) {
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), {10, 0, 0}, 3.0f), Vector3(3, 0, 0));
    // A step of 30 over a distance of 10 lands on the target itself.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), {10, 0, 0}, 30.0f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 4}, 1.0f), Vector2(0, 1));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 10}, 2.0f), Vector3(0, 0, 2));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2.0f), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), Vector3(1, 2, 3));
    // A factor of 3 is clamped to 1 here, whereas LerpUnclamped below extends the line backwards
    // for -1.
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 3.0f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -1.0f), Vector3(-2, -4, -6));
}

TEST(Vector3, SlerpTurnsDirectionAndBlendsLength) {
    // The lengths 1 and 3 blend to 2 while the direction turns half of the 90 degrees.
    const Vector3 half = Vector3::Slerp(Vector3::Forward(), Vector3::Right() * 3.0f, 0.5f);
    EXPECT_NEAR(half.Magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(half, Vector3::Forward()), 45.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(half, Vector3::Right()), 45.0f, 1e-3f);
    // Opposite directions still turn through a perpendicular instead of collapsing through zero.
    const Vector3 across = Vector3::Slerp(Vector3::Forward(), Vector3::Back(), 0.5f);
    // Many perpendiculars are equally valid between opposite vectors, so only length and right
    // angle are checked, not which way the turn went.
    EXPECT_NEAR(across.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(across, Vector3::Forward()), 0.0f, 1e-5f);
    EXPECT_EQ(Vector3::Slerp(Vector3::Forward(), Vector3::Right(), 2.0f), Vector3::Right());
}

TEST(Vector3, RotateTowardsLimitsAngleAndLength) {
    // Both limits bind: 30 of the 90 degrees are turned, and the length grows by 1 from 1 to 2
    // although the target's is 5.
    const Vector3 step = Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 5.0f, 30.0f, 1.0f);
    const float s = std::sin(30.0f * Mathf::Deg2Rad);
    const float c = std::cos(30.0f * Mathf::Deg2Rad);
    EXPECT_TRUE(Near(step, Vector3(s, 0, c) * 2.0f));
    // An allowance of 120 degrees stops at the 90 needed.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), 120.0f, 0.0f), Vector3::Right()));
    EXPECT_NEAR(
        Vector3::Angle(Vector3::RotateTowards(Vector3::Forward(), Vector3::Back(), 45.0f, 0.0f), Vector3::Forward()),
        45.0f, 1e-3f);
}

TEST(Vector3, SmoothDampReachesTargetWithoutPassingIt) {
    const Vector3 start{0, 0, 0};
    const Vector3 target{3, -4, 12};
    const Vector3 direction = (target - start).Normalized();
    for (const float dt : {1.0f / 60.0f, 0.5f}) {
        Vector3 position = start;
        // At 1/60 s, a speed of 500 would cover over 8 of the 13 units in the first step. The 0.5
        // s run starts at rest, but its step is twice the smoothing time. SmoothDamp updates
        // velocity through the reference, so it must be carried from step to step.
        Vector3 velocity = direction * (dt < 0.1f ? 500.0f : 0.0f); // arriving fast enough to shoot past
        for (int i = 0; i < 600; ++i) {
            position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, dt);
            // The dot product is the signed distance beyond the target along the path: negative
            // while short of it, positive after passing it.
            ASSERT_LE(Vector3::Dot(position - target, direction), 1e-5f) << "overshot at step " << i << " dt " << dt;
        }
        EXPECT_TRUE(Near(position, target, 1e-3f)) << "dt " << dt;
    }
    Vector2 velocity2;
    Vector2 p2{0, 0};
    // The speed limit of 2 needs at least 3.5 s for the 7.07 units; 600 steps give 10 s.
    for (int i = 0; i < 600; ++i)
        p2 = Vector2::SmoothDamp(p2, {5, 5}, velocity2, 0.1f, 2.0f, 1.0f / 60.0f);
    EXPECT_EQ(p2, Vector2(5, 5));
}

TEST(Vector, IndexingConversionsAndText) {
    Vector3 v{1, 2, 3};
    v[2] = 7;
    EXPECT_EQ(v[0] + v[1] + v[2], 10.0f);
    // The indices tried lie just outside the range, where an off-by-one check would let them
    // through.
    EXPECT_THROW((void)v[3], std::out_of_range);
    EXPECT_THROW((void)Vector2()[-1], std::out_of_range);
    EXPECT_THROW((void)Vector4()[4], std::out_of_range);
    EXPECT_EQ(Vector3(Vector2(1, 2), 3), Vector3(1, 2, 3));
    EXPECT_EQ(static_cast<Vector2>(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(static_cast<Vector3>(Vector4(Vector3(1, 2, 3), 1)), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3(1, 2, 3).ToString(), "(1.00, 2.00, 3.00)");
    EXPECT_EQ(Vector2(-0.5f, 2).ToString(), "(-0.50, 2.00)");
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 3, 4}), Vector3(1, 3, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 3, 4}), Vector3(2, 5, 4));
}

TEST(Vector2, AnglesAreCounterclockwisePositiveFromXToY) {
    // Here x towards y is positive, and swapping the arguments negates the result.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle({1, 1}, {-1, 1}), 90.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Vector2::Angle({0, 0}, {1, 0}), 0.0f);
}

} // namespace
} // namespace engine
