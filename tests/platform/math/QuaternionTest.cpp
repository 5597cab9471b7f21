/*
 * Checks rotations by what they do to vectors and by the angle between them, not component by
 * component, because q and -q describe the same rotation. AngleAxis acts as the simple reference
 * from which expected results for Euler, Slerp and RotateTowards are built. Together the tests fix
 * the conventions that callers rely on: angles in degrees, a left-handed basis, and products that
 * apply their right-hand factor first. Degenerate input, such as a zero direction or axis, is
 * expected to give the identity.
 */
#include "MathTestSupport.h"

#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using test::IsUnit;
using test::Near;
using test::SameRotation;

TEST(Quaternion, SingleAxisRotationsFollowTheConvention) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // The euler components are pitch about x, yaw about y and roll about z. Each row turns about a
    // single axis, so a wrong sign shows up without involving the order of composition.
    const std::vector<Case> cases = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()}, // yaw right
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()}, // pitch down
        {{-90, 0, 0}, Vector3::Forward(), Vector3::Up()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()}, // roll
        {{0, 180, 0}, Vector3::Right(), Vector3::Left()},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << "euler " << c.euler.ToString();
}

TEST(Quaternion, EulerAppliesRollThenPitchThenYaw) {
    // Pitch first sends forward down, and yaw cannot move a vertical vector: applying yaw first would give Right.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::Forward(), Vector3::Down()));
    // Roll first sends up to the left, then yaw turns left into forward; yaw first would leave up untouched.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::Up(), Vector3::Forward()));
    for (const Vector3 e : {Vector3(30, 45, 60), Vector3(-20, 170, 95), Vector3(80, -30, 10)}) {
        // Products apply the rightmost factor first, so this reads as z, then x, then y. Changing
        // the order of the factors gives a different rotation for these angles.
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::Forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed, 1e-3f)) << e.ToString();
    }
}

TEST(Quaternion, EulerAnglesRoundTripIncludingGimbalNeighbours) {
    // The rows cover pitches just short of the poles, exactly on them and past them, plus negative
    // angles and ones above 180.
    const std::vector<Vector3> angles = {
        {0, 0, 0},       {30, 45, 60},       {-30, 200, -10}, {10, 359.9f, 0},       {45, -45, 350}, {89, 10, 20},
        {89.9f, 45, 30}, {-89.95f, 120, 60}, {90, 30, 0},     {-90, 30, 0},          {90, 10, 45},   {-90, 0, 135},
        {270, 0, 0},     {179, 1, 1},        {0, 0, 180},     {1e-3f, 1e-3f, 1e-3f},
    };
    for (const Vector3& e : angles) {
        SCOPED_TRACE(e.ToString());
        const Quaternion q = Quaternion::Euler(e);
        EXPECT_TRUE(IsUnit(q));
        const Vector3 back = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            // Recovered angles are reported in [0, 360), so a pitch of -30 comes back as 330.
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // At a pitch of 90 or -90, yaw and roll turn about the same line, so many triples describe
        // one rotation. The check compares the rebuilt rotation rather than the angles, and with a
        // looser tolerance.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 0.05f)) << "recovered " << back.ToString();
        // Away from the poles the decomposition is unique, so the angles themselves come back.
        if (std::abs(Mathf::DeltaAngle(0.0f, e.x)) < 89.0f) {
            // DeltaAngle treats 330 and -30 as equal. Rows past the pole are skipped because they
            // have a second form: (179, 1, 1) is the same rotation as (1, 181, 181).
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(Mathf::DeltaAngle(back[i], e[i]), 0.0f, 1e-3f) << "axis " << i;
        }
    }
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpCloseToUp) {
    struct Case {
        Vector3 forward, up;
    };
    // Includes ups that are not perpendicular to forward, a forward almost straight down, and
    // forwards that are not unit length.
    const std::vector<Case> cases = {
        {Vector3::Forward(), Vector3::Up()},   {Vector3::Right(), Vector3::Up()},
        {Vector3::Back(), Vector3::Up()},      {{1, 2, 3}, Vector3::Up()},
        {{0, -1, 0.01f}, Vector3::Up()},       {{3, 0, -1}, {0.3f, 1, 0.2f}},
        {Vector3::Down(), Vector3::Forward()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forward.ToString() + " up " + c.up.ToString());
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(IsUnit(q));
        const Vector3 f = c.forward.Normalized();
        EXPECT_TRUE(Near(q * Vector3::Forward(), f));
        // The rotated up is the requested up with its forward part removed.
        EXPECT_TRUE(Near(q * Vector3::Up(), Vector3::ProjectOnPlane(c.up, f).Normalized()));
        // In this basis up x forward is right: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). Swapping the
        // operands would give left.
        EXPECT_TRUE(Near(q * Vector3::Right(), Vector3::Cross(q * Vector3::Up(), f))) << "left-handed basis";
    }
    // A zero vector has no direction to look along, so the identity is expected.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up()))
        << "forward parallel to up still points forward";
    // Without roll, the rotated up stays as close to world up as the forward allows, so the
    // forward vector alone is enough to recover the rotation.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Quaternion::Euler(20, 50, 0) * Vector3::Forward()),
                             Quaternion::Euler(20, 50, 0)));
}

TEST(Quaternion, FromToRotationTurnsShortestWay) {
    struct Case {
        Vector3 from, to;
    };
    // Right to left and the last row are exact opposites: their cross product is zero, so the axis
    // of the half turn has to be picked some other way. Up to twice up covers the zero turn, and
    // several inputs are not unit length.
    const std::vector<Case> cases = {
        {Vector3::Forward(), Vector3::Right()}, {Vector3::Right(), Vector3::Left()},   {{1, 1, 0}, {0, 0, 5}},
        {Vector3::Up(), Vector3::Up() * 2.0f},  {{0.2f, -1, 0.3f}, {-0.2f, 1, -0.3f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()));
        // Many rotations carry one vector onto another. The shortest turns by exactly the angle
        // between them, and an added twist about the target would make the angle larger.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 1e-2f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(Quaternion, SlerpAndLerpFollowTheShorterArc) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::Up());
    // The same 90 degree turn with its sign flipped. Its dot product with the identity is about
    // -0.707, so interpolating without correcting the sign would go the long way round.
    const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negatedB, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
    // Normalised linear interpolation would give about 21.6 degrees at a quarter of the way,
    // outside the tolerance, so this row tells the two methods apart.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::AngleAxis(22.5f, Vector3::Up())))
        << "slerp is constant speed";
    // The factor 3 is clamped to 1. The unclamped form below continues past its end, and 40 * 1.5
    // gives 60 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, Quaternion::AngleAxis(40, Vector3::Up()), 1.5f),
                             Quaternion::AngleAxis(60, Vector3::Up())));
    // Nearly equal rotations given with opposite signs take the short-arc shortcut, which must honour the sign too.
    const Quaternion close = Quaternion::AngleAxis(0.5f, Vector3::Right());
    const Quaternion negatedClose{-close.x, -close.y, -close.z, -close.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negatedClose, 0.5f), Quaternion::AngleAxis(0.25f, Vector3::Right())));
    // Half way, symmetry makes the linear result match the 45 degrees of slerp; at other factors
    // it would not. The plain average has a length of only about 0.924, so the unit check shows
    // that the result is normalised.
    const Quaternion lerped = Quaternion::Lerp(a, negatedB, 0.5f);
    EXPECT_TRUE(IsUnit(lerped));
    EXPECT_TRUE(SameRotation(lerped, Quaternion::AngleAxis(45, Vector3::Up())));
}

TEST(Quaternion, InverseCompositionAndEquality) {
    const Quaternion q = Quaternion::Euler(25, -70, 40);
    const Quaternion r = Quaternion::Euler(-5, 10, 100);
    const Vector3 v{1, -2, 3};
    EXPECT_TRUE(SameRotation(q * q.Inverse(), Quaternion::Identity()));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(Near((q * r) * v, q * (r * v))) << "the right-hand factor is applied first";
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into separate macro arguments.
    EXPECT_EQ(q, (Quaternion{-q.x, -q.y, -q.z, -q.w})) << "q and -q are the same rotation";
    EXPECT_NE(q, r);
    // This quaternion has length 3, so its true inverse is the conjugate divided by the squared
    // length, 9. The conjugate alone would leave a product of length 9.
    const Quaternion scaled{q.x * 3, q.y * 3, q.z * 3, q.w * 3};
    EXPECT_TRUE(SameRotation(scaled.Inverse() * scaled, Quaternion::Identity())) << "true inverse for non-unit";
}

TEST(Quaternion, AngleBetweenRotations) {
    struct Case {
        Quaternion a, b;
        float expected;
    };
    // The headings 170 and -170 are 340 apart by subtraction but 20 the short way. The 0.01 degree
    // row guards precision near zero: the cosine of its half angle rounds to 1 in a float, so
    // taking the arc cosine of the dot product would give 0.
    const std::vector<Case> cases = {
        {Quaternion::Identity(), Quaternion::AngleAxis(30, {1, 2, 3}), 30.0f},
        {Quaternion::AngleAxis(170, Vector3::Up()), Quaternion::AngleAxis(-170, Vector3::Up()), 20.0f},
        {Quaternion::Euler(10, 20, 30), Quaternion::Euler(10, 20, 30), 0.0f},
        {Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Right()), 0.01f},
        {Quaternion::Identity(), Quaternion::AngleAxis(180, Vector3::Forward()), 180.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.expected, 2e-3f);
}

TEST(Quaternion, RotateTowardsStepsAndStopsAtTarget) {
    const Quaternion to = Quaternion::AngleAxis(90, Vector3::Up());
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), to, 10.0f),
                             Quaternion::AngleAxis(10, Vector3::Up())));
    // A step of 500 degrees is more than the 90 available, so the result stops on the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), to, 500.0f), to));
}

TEST(Quaternion, AngleAxisRoundTrip) {
    // The axis is given with length 2 and must come back as a unit vector.
    const AngleAxisRotation aa = Quaternion::AngleAxis(130, {0, 0, -2}).ToAngleAxis();
    EXPECT_NEAR(aa.degrees, 130.0f, 1e-3f);
    EXPECT_TRUE(Near(aa.axis, Vector3::Back()));
    // 300 degrees about up is the same rotation as 60 degrees about down, so both the angle and
    // the axis change.
    const AngleAxisRotation wrapped = Quaternion::AngleAxis(300, Vector3::Up()).ToAngleAxis();
    EXPECT_NEAR(wrapped.degrees, 60.0f, 1e-3f) << "reported the short way round";
    EXPECT_TRUE(Near(wrapped.axis, Vector3::Down()));
    // The identity has no particular axis, so the angle alone is checked.
    EXPECT_EQ(Quaternion::Identity().ToAngleAxis().degrees, 0.0f);
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
}

} // namespace
} // namespace engine
