/*
 * Pins the numeric rules of the Math helpers: wrapping, clamping, rounding, angles, averages,
 * nearest picks, random values and camera geometry. Pure arithmetic is checked through tables of
 * inputs and expected results, while helpers that touch transforms, cameras or colliders run on
 * engine fixtures. The random tests replace the shared random source through SourceScope, with
 * either a seeded source or a ScriptedSource, so that draws repeat and can be counted. Many cases
 * dwell on ties, zero, infinity and requests with no valid answer, where a helper must still
 * return.
 */
#include "foundation/Mathematics/Math.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/camera/Camera.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/platform/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using VeloranFPSRuntime::CoreModules::Mathematics::ClipPlanePoints;
using VeloranFPSRuntime::CoreModules::Mathematics::Math;
using VeloranFPSRuntime::CoreModules::ValueTypes::RangedFloat;

constexpr float kInf = std::numeric_limits<float>::infinity();

// Compares axis by axis, so the tolerance bounds the error of one component and not the distance
// between the vectors. The whole vector is printed on a failure because the other two components
// often show what went wrong.
void ExpectVec(const Vector3& actual, const Vector3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, tol) << actual.ToString();
    EXPECT_NEAR(actual.z, expected.z, tol) << actual.ToString();
}

/// A random source that hands out a fixed list of 32-bit words, then repeats the last one: it pins the draws.
class ScriptedSource : public engine::RandomSource {
public:
    explicit ScriptedSource(std::vector<std::uint32_t> words) : words_(std::move(words)) {}
    std::uint32_t NextUInt() override {
        ++calls;
        // The list must hold at least one word, since the last one is what gets repeated. The read
        // position keeps counting past the end, while calls tells a test how many draws were made.
        const std::uint32_t w = words_[next_ < words_.size() ? next_ : words_.size() - 1];
        ++next_;
        return w;
    }
    int calls = 0;

private:
    std::vector<std::uint32_t> words_;
    std::size_t next_ = 0;
};

/// Installs a random source for one test and puts the default one back.
struct SourceScope {
    // Only the address is handed over, so the source must be declared before its scope. Locals are
    // destroyed in reverse order, which puts the default source back while this one still exists.
    explicit SourceScope(engine::RandomSource& s) { engine::Random::SetSource(&s); }
    ~SourceScope() { engine::Random::SetSource(nullptr); }
};

TEST(MathTest, LoopWrapsOnceAtEitherEndForBothNumberForms) {
    struct Case {
        float value, min, max, expected;
    };
    // A value past one end lands on the other end and the overshoot is dropped: 25 in [0, 10]
    // gives 0, not the 5 that a modulo by 10 would leave. The ends themselves stay where they are,
    // so 10 remains 10.
    const Case cases[] = {
        {11, 0, 10, 0}, {-1, 0, 10, 10}, {25, 0, 10, 0}, {-25, 0, 10, 10},
        {0, 0, 10, 0},  {10, 0, 10, 10}, {5, 0, 10, 5},  {10.5f, 0, 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Math::Loop(c.value, c.min, c.max), c.expected) << "float " << c.value;
        // Only whole numbers go on to the integer form. Cast to int, 10.5 would become 10, which
        // lies inside the range and stays 10, while the row expects 0.
        if (c.value == std::floor(c.value)) {
            EXPECT_EQ(Math::Loop(static_cast<int>(c.value), static_cast<int>(c.min), static_cast<int>(c.max)),
                      static_cast<int>(c.expected))
                << "int " << c.value;
        }
    }
}

TEST(MathTest, RangesIncludeBothEnds) {
    struct Case {
        float value;
        Vector2 range;
        bool inside;
        float clamped;
    };
    const Case cases[] = {
        {5, {5, 10}, true, 5},      {10, {5, 10}, true, 10},      {7.5f, {5, 10}, true, 7.5f},
        {4.99f, {5, 10}, false, 5}, {10.01f, {5, 10}, false, 10}, {-kInf, {5, 10}, false, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Math::InRange(c.value, c.range), c.inside) << c.value;
        EXPECT_EQ(Math::InRange(c.value, c.range.x, c.range.y), c.inside) << c.value;
        EXPECT_EQ(Math::Clamp(c.value, c.range), c.clamped) << c.value;
    }
    EXPECT_TRUE(Math::InRange(5, 5, 10));
    EXPECT_TRUE(Math::InRange(10, 5, 10));
    EXPECT_FALSE(Math::InRange(11, 5, 10));
    // A ranged float clamps to its min and max; its limits play no part.
    EXPECT_EQ(Math::Clamp(0.0f, RangedFloat(2, 5, -100, 100)), 2.0f);
    EXPECT_EQ(Math::Clamp(9.0f, RangedFloat(2, 5, -100, 100)), 5.0f);
}

TEST(MathTest, ApproximatelyIsAStrictAbsoluteTolerance) {
    struct Case {
        float a, b, tolerance;
        bool expected;
    };
    // The difference must be smaller than the tolerance, so 1 and 1.5 fail at 0.5, and with a
    // tolerance of 0 even equal numbers fail. The numbers in the boundary rows are exact in
    // binary, so rounding cannot tip them. The row at 1000 shows that the tolerance does not grow
    // with the values.
    const Case cases[] = {
        {1, 1.5f, 0.5f, false}, {1, 1.25f, 0.5f, true}, {1.5f, 1, 0.5f, false},
        {-1, 1, 2.5f, true},    {3, 3, 0, false},       {1000, 1000.4f, 0.5f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Math::Approximately(c.a, c.b, c.tolerance), c.expected) << c.a << " " << c.b << " " << c.tolerance;
}

TEST(MathTest, Distance2DIgnoresHeight) {
    // Only x and z count: sides of 3 and 4 give 5, whatever the height of 100.
    EXPECT_FLOAT_EQ(Math::Distance2D({0, 0, 0}, {3, 100, 4}), 5.0f);
    EXPECT_FLOAT_EQ(Math::Distance2D({1, -7, 1}, {1, 7, 1}), 0.0f);
    EXPECT_FLOAT_EQ(Math::Distance2D({-3, 0, 0}, {0, 0, -4}), 5.0f);
}

TEST(MathTest, PercentagesInFloatAndExactIntegerArithmetic) {
    EXPECT_FLOAT_EQ(Math::GetPersent(25.0f, 200.0f), 12.5f);
    // The float form follows IEEE division and gives infinity for a maximum of zero, unlike the
    // integer form, which returns 0 and logs an error.
    EXPECT_TRUE(std::isinf(Math::GetPersent(3.0f, 0.0f)));
    struct Case {
        int value, maxValue, expected;
    };
    // The sign follows the quotient and ties go to the even neighbour on both sides of zero: -1/8
    // is -12.5 and gives -12, -3/8 is -37.5 and gives -38, and -5/-8 is 62.5 and gives 62. Nothing
    // caps the result at 100, as 200/100 shows.
    const Case cases[] = {
        {1, 8, 12}, // 12.5: halves go to even
        {3, 8, 38}, // 37.5
        {5, 8, 62}, // 62.5
        {1, 3, 33},   {2, 3, 67},   {200, 100, 200}, {-1, 8, -12}, {-3, 8, -38},
        {1, -8, -12}, {-5, -8, 62}, {0, 7, 0},       {7, 7, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Math::GetPersent(c.value, c.maxValue), c.expected) << c.value << "/" << c.maxValue;
    // The true result is a hundred times the largest int and does not fit, so it stops at the
    // largest int instead of wrapping round.
    EXPECT_EQ(Math::GetPersent(std::numeric_limits<int>::max(), 1), std::numeric_limits<int>::max());
}

TEST(MathTest, IntegerPercentageOfZeroIsAnErrorNotACrash) {
    // The error is expected here, so it is kept out of the test output; the capture still receives
    // it.
    engine::Log::SetStderrEnabled(false);
    engine::LogCapture log;
    EXPECT_EQ(Math::GetPersent(5, 0), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "maxValue is 0"));
    // The switch is shared by the whole process and must go back on. The checks above are EXPECT
    // and not ASSERT, so this line is reached even when one of them fails.
    engine::Log::SetStderrEnabled(true);
}

TEST(MathTest, ClampAngleTakesOffWholeTurnsThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // Turns come off only while the angle lies beyond 360 either way, so 360 itself stays and 720
    // ends at 360, not 0. For 1080.5 three turns come off and 0.5 is left. The limits apply after
    // that: 400 becomes 40 and is then clamped to 30.
    const Case cases[] = {
        {400, -1000, 1000, 40},  {-400, -1000, 1000, -40},  {720, -1000, 1000, 360},      {-720, -1000, 1000, -360},
        {360, -1000, 1000, 360}, {-360, -1000, 1000, -360}, {1080.5f, -1000, 1000, 0.5f}, {45, -30, 30, 30},
        {400, -30, 30, 30},      {-400, -30, 30, -30},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Math::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST(MathTest, ClampAngleEndsForInfiniteAndHugeAngles) {
    EXPECT_EQ(Math::ClampAngle(kInf, -80, 80), 80.0f);
    EXPECT_EQ(Math::ClampAngle(-kInf, -80, 80), -80.0f);
    // Neighbouring floats near 3e38 are about 2e31 apart, so subtracting 360 leaves the number
    // unchanged and a loop of single turns would never end. The test asks only for an answer above
    // 0 and up to 360, since the exact remainder means nothing at this size.
    const float huge = Math::ClampAngle(3.0e38f, -1000, 1000);
    EXPECT_GT(huge, 0.0f);
    EXPECT_LE(huge, 360.0f);
    // NaN passes through the clamp unchanged, so a caller cannot count on a result inside the
    // limits for such an input.
    EXPECT_TRUE(std::isnan(Math::ClampAngle(std::nanf(""), -80, 80)));
}

TEST(MathTest, NormalizeAngleShiftsEachComponentOnce) {
    // A component beyond 180 either way moves by one turn: 190 - 360 = -170 and -190 + 360 = 170.
    // Exactly 180 is left alone.
    ExpectVec(Math::NormalizeAngle({190, -190, 180}), {-170, 170, 180});
    // Both ends of the range are kept with their sign, so -180 does not become 180; 540 - 360 =
    // 180 and -540 + 360 = -180.
    ExpectVec(Math::NormalizeAngle({-180, 540, -540}), {-180, 180, -180});
    ExpectVec(Math::NormalizeAngle({10, 20, 30}), {10, 20, 30});
}

TEST(MathTest, ClampRotationLimitsThePitchOfANormalisedQuaternion) {
    // 60 degrees of pitch clamped to 30: x = tan(15 degrees), w = 1; yaw part divided by w.
    const engine::Quaternion pitch = engine::Quaternion::Euler(60, 0, 0);
    const engine::Quaternion r = Math::ClampRotation(pitch, -30, 30);
    EXPECT_NEAR(r.x, std::tan(15.0f * engine::Mathf::Deg2Rad), 1e-5f);
    // With w fixed at 1 the result is not of unit length: x is about 0.268 here, which makes the
    // length about 1.035. Code that needs a unit quaternion has to normalise it.
    EXPECT_FLOAT_EQ(r.w, 1.0f);
    EXPECT_NEAR(r.y, 0.0f, 1e-6f);
    // Inside the limits the pitch survives: the half-angle tangent of 20 degrees.
    const engine::Quaternion q = Math::ClampRotation(engine::Quaternion::Euler(20, 0, 0), -30, 30);
    EXPECT_NEAR(q.x, std::tan(10.0f * engine::Mathf::Deg2Rad), 1e-5f);
    // A scaled quaternion gives the same answer: the division by w removes the scale.
    const engine::Quaternion scaled(pitch.x * 3, pitch.y * 3, pitch.z * 3, pitch.w * 3);
    EXPECT_NEAR(Math::ClampRotation(scaled, -30, 30).x, r.x, 1e-5f);
}

TEST(MathTest, DifferenceIsOtherMinusV) {
    ExpectVec(Math::Difference({1, 2, 3}, {4, 6, 8}), {3, 4, 5});
}

TEST(MathTest, AllocatePartRoundsToMultiplesWithHalvesToEven) {
    struct Case {
        float value, part, expected;
    };
    // The value is multiplied by the part count, rounded, and divided again: 1.3 * 2 = 2.6 rounds
    // to 3 and gives 1.5, and -1.3 * 4 = -5.2 rounds to -5 and gives -1.25. On a tie, 0.25 * 2 =
    // 0.5 goes to the even 0.
    const Case cases[] = {
        {1.3f, 2, 1.5f}, {1.2f, 2, 1.0f}, {0.25f, 2, 0.0f},   {0.75f, 2, 1.0f},
        {2.5f, 1, 2.0f}, {3.5f, 1, 4.0f}, {-1.3f, 4, -1.25f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Math::AllocatePart(c.value, c.part), c.expected) << c.value << " by 1/" << c.part;
}

TEST(MathTest, DivisibilityIncludingZeroAndMinusOne) {
    struct Case {
        int x, n;
        bool expected;
    };
    // In C++ x % 0 is undefined, and so is the smallest int % -1, because the quotient does not
    // fit in an int. The rows ask for a plain answer in both cases: zero divides only zero, and -1
    // divides everything.
    const Case cases[] = {
        {10, 5, true},
        {10, 3, false},
        {0, 0, true},
        {3, 0, false},
        {-9, 3, true},
        {7, -1, true},
        {std::numeric_limits<int>::min(), -1, true},
        {0, 7, true},
        {9, -3, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Math::IsDivisble(c.x, c.n), c.expected) << c.x << " % " << c.n;
}

TEST(MathTest, SetBitCountOfSixtyFourBitValues) {
    EXPECT_EQ(Math::GetSettedBitCount(0), 0);
    EXPECT_EQ(Math::GetSettedBitCount(0b1011), 3);
    // Negative numbers are counted by their bit pattern. A right shift of a negative value refills
    // the sign bit, so a loop that shifts until zero would not end for these two.
    EXPECT_EQ(Math::GetSettedBitCount(-1), 64);
    EXPECT_EQ(Math::GetSettedBitCount(std::numeric_limits<std::int64_t>::min()), 1);
    // The shift binds tighter than the or, so this is bit 40 plus bit 0. A count that looked at
    // only 32 bits would give 1.
    EXPECT_EQ(Math::GetSettedBitCount(std::int64_t{1} << 40 | 1), 2);
}

class MathSceneTest : public engine::test::EngineTest {};

TEST(MathTest, CentresOfPoints) {
    const std::vector<Vector3> points{{0, 2, 0}, {2, 4, 0}, {4, 6, 6}};
    // The averages are (0 + 2 + 4) / 3 = 2, (2 + 4 + 6) / 3 = 4 and 6 / 3 = 2. The horizontal form
    // sets the height to 0 instead of averaging it, and an empty list gives zero where dividing by
    // the count would give NaN.
    ExpectVec(Math::CenterOfVectors(points), {2, 4, 2});
    ExpectVec(Math::HorizontalCenterOfVectors(points), {2, 0, 2});
    ExpectVec(Math::CenterOfVectors(std::span<const Vector3>{}), {0, 0, 0});
}

TEST_F(MathSceneTest, CentresOfTransformsSkipMissingOnes) {
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    a->GetTransform().SetPosition({1, 1, 1});
    b->GetTransform().SetPosition({3, 5, -1});
    const std::vector<engine::Transform*> transforms{&a->GetTransform(), nullptr, &b->GetTransform()};
    // The null entry adds nothing to the sum and is not counted either: x is (1 + 3) / 2 = 2,
    // where dividing by all three entries would give 4/3.
    ExpectVec(Math::CenterOfVectors(transforms), {2, 3, 0});
    ExpectVec(Math::HorizontalCenterOfVectors(transforms), {2, 0, 0});
    ExpectVec(Math::CenterOfVectors(std::span<engine::Transform* const>{}), {0, 0, 0});
}

TEST(MathTest, NearestPointIsReallyTheNearest) {
    // The nearest is the middle element: an answer that takes the last element would be wrong.
    const std::vector<Vector3> points{{10, 0, 0}, {1, 0, 0}, {-5, 0, 0}};
    ExpectVec(Math::GetNearestVector({0, 0, 0}, points), {1, 0, 0});
    // From -4 the distances are 14, 5 and 1, so now the last element wins.
    ExpectVec(Math::GetNearestVector({-4, 0, 0}, points), {-5, 0, 0});
    // Equally near: the first one; non-finite points are skipped; none gives zero.
    ExpectVec(Math::GetNearestVector({0, 0, 0}, std::vector<Vector3>{{2, 0, 0}, {-2, 0, 0}}), {2, 0, 0});
    ExpectVec(Math::GetNearestVector({0, 0, 0}, std::vector<Vector3>{{kInf, 0, 0}, {7, 0, 0}}), {7, 0, 0});
    ExpectVec(Math::GetNearestVector({3, 3, 3}, std::span<const Vector3>{}), {0, 0, 0});
}

TEST_F(MathSceneTest, NearestTransformIsReallyTheNearest) {
    auto* far = engine::GameObject::Create("Far");
    auto* near = engine::GameObject::Create("Near");
    auto* last = engine::GameObject::Create("Last");
    far->GetTransform().SetPosition({0, 0, 20});
    near->GetTransform().SetPosition({0, 1, 0});
    last->GetTransform().SetPosition({0, 0, -9});
    const std::vector<engine::Transform*> ts{&far->GetTransform(), nullptr, &near->GetTransform(),
                                             &last->GetTransform()};
    // The distances are 20, 1 and 9, and the null between them is passed over. With no candidate
    // the answer is nullptr, whereas the vector form above has only the zero vector to return.
    EXPECT_EQ(Math::GetNearestTransform({0, 0, 0}, ts), &near->GetTransform());
    EXPECT_EQ(Math::GetNearestTransform({0, 0, 0}, std::span<engine::Transform* const>{}), nullptr);
    const std::vector<engine::Transform*> onlyNull{nullptr};
    EXPECT_EQ(Math::GetNearestTransform({0, 0, 0}, onlyNull), nullptr);
}

TEST_F(MathSceneTest, SetActiveChildrenSwitchesDirectChildrenOnly) {
    auto* parent = engine::GameObject::Create("Parent");
    auto* child1 = engine::GameObject::Create("C1");
    auto* child2 = engine::GameObject::Create("C2");
    auto* grandChild = engine::GameObject::Create("G");
    child1->GetTransform().SetParent(&parent->GetTransform());
    child2->GetTransform().SetParent(&parent->GetTransform());
    grandChild->GetTransform().SetParent(&child1->GetTransform());
    Math::SetActiveChildren(*parent, false);
    EXPECT_TRUE(parent->GetActiveSelf());
    EXPECT_FALSE(child1->GetActiveSelf());
    EXPECT_FALSE(child2->GetActiveSelf());
    // The grandchild keeps its own flag while its parent is off, which is why switching the direct
    // children back on is enough to make it active in the hierarchy again.
    EXPECT_TRUE(grandChild->GetActiveSelf());
    Math::SetActiveChildren(*parent, true);
    EXPECT_TRUE(child1->IsActiveInHierarchy());
    EXPECT_TRUE(grandChild->IsActiveInHierarchy());
}

TEST(MathTest, RandomFloatDiffersFromTheValueByTheTolerance) {
    engine::RandomSource source(7);
    SourceScope scope(source);
    for (int i = 0; i < 200; ++i) {
        // A tolerance of 0.3 around 0.5 leaves [0, 0.2] and [0.8, 1], so a plain draw is too near
        // about three times in five and has to be rejected.
        const float r = Math::RandomValue(0.5f, 0.0f, 1.0f, 0.3f);
        EXPECT_GE(std::fabs(r - 0.5f), 0.3f);
        EXPECT_TRUE(r >= 0.0f && r <= 1.0f);
    }
    // With a tolerance of zero or less there is nothing to keep away from, and the value itself
    // comes back.
    EXPECT_EQ(Math::RandomValue(0.5f, 0.0f, 1.0f, 0.0f), 0.5f);
    EXPECT_EQ(Math::RandomValue(0.5f, 0.0f, 1.0f, -1.0f), 0.5f);
}

TEST(MathTest, RandomFloatWithNoFarEnoughNumberEnds) {
    engine::RandomSource source(3);
    SourceScope scope(source);
    // Nothing in [0, 1] is 5 away from 0.5: drawing on would never end.
    EXPECT_EQ(Math::RandomValue(0.5f, 0.0f, 1.0f, 5.0f), 0.0f);
    // When no number is far enough the tolerance gives way and the result here is the range's min,
    // even though 2 is the very value to avoid.
    EXPECT_EQ(Math::RandomValue(2.0f, 2.0f, 2.0f, 0.1f), 2.0f);
    // Only [0, 0.05] is far enough from 0.9: a narrow target is still found by drawing.
    EXPECT_LE(Math::RandomValue(0.9f, 0.0f, 1.0f, 0.85f), 0.05f);
}

TEST(MathTest, RandomIntDrawsThreeTimesAtLeastAndAvoidsTheValue) {
    // Range(0, 4) maps the 32-bit word w to w * 4 / 2^32: 0 -> 0, 0x40000000 -> 1, 0x80000000 -> 2.
    ScriptedSource source({0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u, 0x40000000u});
    SourceScope scope(source);
    // The first three draws give 2, which is the value to avoid; the fourth gives 2 again, and the
    // fifth gives 1 and ends the drawing.
    EXPECT_EQ(Math::RandomValue(2, 0, 4), 1);
    EXPECT_EQ(source.calls, 5); // three, then two more while the draw equalled the value

    ScriptedSource other({0x00000000u, 0x40000000u, 0x80000000u});
    // This replaces the first source. The end of a scope restores the default source and not the
    // previous one, so nothing may rely on the first script from here on.
    SourceScope scope2(other);
    EXPECT_EQ(Math::RandomValue(3, 0, 4), 2); // the third draw, though the first already differed
    EXPECT_EQ(other.calls, 3);
}

TEST(MathTest, RandomIntWithOneCandidateEnds) {
    engine::RandomSource source(11);
    SourceScope scope(source);
    // The integer range leaves out its max, so [4, 4) is empty. Here and in the next two lines no
    // other number is on offer, and drawing until the result differs would never end.
    EXPECT_EQ(Math::RandomValue(4, 4, 4), 4);
    EXPECT_EQ(Math::RandomValue(5, 5, 6), 5); // [5, 6) holds 5 alone
    EXPECT_EQ(Math::RandomValue(5, 5, 2), 5); // an empty range draws its min
    EXPECT_EQ(Math::RandomValue(1, 5, 6), 5);
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        // The candidates in [0, 3) other than 1 are 0 and 2, and the set below checks that both
        // really turn up.
        const int r = Math::RandomValue(1, 0, 3);
        EXPECT_NE(r, 1);
        seen.insert(r);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
}

TEST(MathTest, RandomPositionsStayInTheirShapes) {
    engine::RandomSource source(5);
    SourceScope scope(source);
    const Vector3 centre{10, 3, -4};
    for (int i = 0; i < 200; ++i) {
        // Adding the offset to the centre rounds, hence the small slack on the radius here and on
        // the sides below.
        const Vector3 c = Math::RandomPositionInCircle(centre, 2.0f);
        EXPECT_FLOAT_EQ(c.y, 3.0f);
        EXPECT_LE(Math::Distance2D(c, centre), 2.0f + 1e-4f);
        const Vector3 r = Math::RandomPositionInRectangle(centre, 6.0f, 2.0f); // length along z, width along x
        EXPECT_FLOAT_EQ(r.y, 3.0f);
        // The sides are centred on the point, so the offsets reach half of them: 1 for the width
        // of 2 and 3 for the length of 6.
        EXPECT_LE(std::fabs(r.x - centre.x), 1.0f + 1e-4f);
        EXPECT_LE(std::fabs(r.z - centre.z), 3.0f + 1e-4f);
    }
}

TEST_F(MathSceneTest, RandomDestinationWithoutANavigationMeshIsNothing) {
    // An empty optional keeps the failure apart from a real destination at the origin, so callers
    // must test it before use.
    EXPECT_FALSE(Math::GetRandomDestination({0, 0, 0}, 10.0f).has_value());
}

class MathCameraTest : public engine::test::PhysicsTest {};

TEST_F(MathCameraTest, NearPlaneCornersScaleWithTheMargin) {
    auto* go = engine::GameObject::Create("Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = 90.0f;
    camera->nearClipPlane = 0.5f;
    const float aspect = camera->GetAspect();
    // The margin is added to a factor of 1, so a margin of 1 doubles the plane's size and 0 leaves
    // it as it is. The margin does not move the plane: its depth is 3 + 0.5 = 3.5.
    const ClipPlanePoints p = Math::NearClipPlanePoints(*camera, {1, 2, 3}, 1.0f);
    // half-height = 0.5 * tan(45) * 2 = 1, half-width = aspect.
    ExpectVec(p.UpperLeft, {1 - aspect, 3, 3.5f});
    ExpectVec(p.UpperRight, {1 + aspect, 3, 3.5f});
    ExpectVec(p.LowerLeft, {1 - aspect, 1, 3.5f});
    ExpectVec(p.LowerRight, {1 + aspect, 1, 3.5f});
    // Turned 90 degrees to the right, the plane lies along +X.
    go->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    const ClipPlanePoints turned = Math::NearClipPlanePoints(*camera, {0, 0, 0}, 0.0f);
    // After the turn the camera's left points along +Z, so the left edge lies at 0.5 * aspect in
    // z. With no margin the half-height is 0.5 * tan(45) = 0.5.
    ExpectVec(turned.UpperLeft, {0.5f, 0.5f, 0.5f * aspect});
}

TEST_F(MathCameraTest, CullingRayCastTriesTheCornersInOrder) {
    // A wall on the lower-right side only: lower-left misses, lower-right hits first.
    Box("Wall", {3.0f, -1.0f, 5.0f}, {2.0f, 2.0f, 0.2f});
    Steps(1);
    ClipPlanePoints corners;
    corners.LowerLeft = {-3, -1, 5};
    corners.LowerRight = {3, -1, 5};
    corners.UpperLeft = {-3, 1, 5};
    corners.UpperRight = {3, 1, 5};
    // A mask of -1 has every bit set and so takes in all layers. The lower-right corner is about
    // 5.9 from the origin, well within a ray of 20.
    const auto hit = Math::CullingRayCast({0, 0, 0}, corners, 20.0f, -1);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->GetGameObject(), engine::GameObject::Find("Wall"));
    EXPECT_FALSE(Math::CullingRayCast({0, 0, 0}, corners, 1.0f, -1).has_value());      // too short
    EXPECT_FALSE(Math::CullingRayCast({0, 0, 0}, corners, 20.0f, 1 << 5).has_value()); // wall on layer 0
}

} // namespace
