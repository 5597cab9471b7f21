/*
 * Checks the generator in three ways: repeatable sequences from a seed, exact end points using a
 * source that returns a fixed word, and averages over many draws for the geometric shapes. The
 * seeds are fixed, so the statistical checks do not vary from run to run. The last tests cover the
 * static Random functions, which forward to whichever source is currently installed.
 */
#include "MathTestSupport.h"

#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

using test::IsUnit;

// Pins NextUInt so the extremes of every derived value can be checked directly.
class FixedSource final : public RandomSource {
public:
    explicit FixedSource(std::uint32_t bits) : bits_(bits) {}
    // Value and Range are derived from this virtual call, so overriding it alone is enough to
    // drive them to their extremes.
    std::uint32_t NextUInt() override { return bits_; }

private:
    std::uint32_t bits_;
};

// The source is taken by reference, so it stays advanced afterwards and a second Draw continues
// where the first stopped.
std::vector<std::uint32_t> Draw(RandomSource& source, int count) {
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(source.NextUInt());
    return values;
}

TEST(RandomSource, SeedDeterminesTheSequence) {
    RandomSource a(42);
    RandomSource b(42);
    RandomSource c(43);
    const std::vector<std::uint32_t> first = Draw(a, 64);
    EXPECT_EQ(first, Draw(b, 64));
    EXPECT_NE(first, Draw(c, 64));
    a.Seed(42);
    EXPECT_EQ(Draw(a, 64), first) << "reseeding replays";
    // Copied before either side draws again, so both start from the same state and then advance
    // independently.
    RandomSource fork = a;
    EXPECT_EQ(Draw(fork, 8), Draw(a, 8)) << "a copy continues the same sequence";
    RandomSource zero(0);
    // 64 different values show that an all-zero seed does not leave the generator stuck.
    const std::vector<std::uint32_t> fromZero = Draw(zero, 64);
    EXPECT_EQ(std::set<std::uint32_t>(fromZero.begin(), fromZero.end()).size(), 64u) << "seed 0 is as good as any";
    RandomSource defaulted;
    RandomSource explicitDefault(RandomSource::kDefaultSeed);
    EXPECT_EQ(Draw(defaulted, 8), Draw(explicitDefault, 8));
}

TEST(RandomSource, FloatRangeIncludesBothEnds) {
    FixedSource top(0xFFFFFFFFu);
    FixedSource bottom(0u);
    EXPECT_EQ(top.Value(), 1.0f);
    EXPECT_EQ(bottom.Value(), 0.0f);
    struct Case {
        float min, max;
    };
    // The rows include ends that floats cannot hold exactly, where rounding might step past the
    // limit, a span close to the largest float, and reversed ends, which behave as if sorted.
    for (const Case c : {Case{2, 5}, Case{-3, 7}, Case{-0.1f, 0.3f}, Case{-1e30f, 3e38f}, Case{4, -4}}) {
        const float lo = std::min(c.min, c.max);
        const float hi = std::max(c.min, c.max);
        EXPECT_EQ(top.Range(c.min, c.max), hi) << c.min << " " << c.max;
        EXPECT_EQ(bottom.Range(c.min, c.max), lo) << c.min << " " << c.max;
        RandomSource source(7);
        for (int i = 0; i < 2000; ++i) {
            const float v = source.Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
}

TEST(RandomSource, IntRangeExcludesMax) {
    FixedSource top(0xFFFFFFFFu);
    EXPECT_EQ(top.Range(0, 10), 9);
    // The width of this range is 4294967295, which does not fit in an int, so a signed subtraction
    // would overflow.
    EXPECT_EQ(top.Range(INT_MIN, INT_MAX), INT_MAX - 1);
    EXPECT_EQ(FixedSource(0u).Range(-8, 8), -8);
    RandomSource source(11);
    // An empty or reversed range has no valid value, so min is returned.
    EXPECT_EQ(source.Range(5, 5), 5);
    EXPECT_EQ(source.Range(5, 2), 5);
    std::set<int> seen;
    // 5000 draws over seven values average about 714 each, so a missing value points to a wrong
    // range rather than bad luck.
    for (int i = 0; i < 5000; ++i) {
        const int v = source.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u) << "every value in [-3, 4) turns up";
}

TEST(RandomSource, GeometricDrawsStayOnTheirShapes) {
    RandomSource source(99);
    float sphereLengths = 0.0f;
    Vector3 directionSum;
    const int count = 4000;
    for (int i = 0; i < count; ++i) {
        const Vector3 inside = source.InsideUnitSphere();
        ASSERT_LE(inside.SqrMagnitude(), 1.0f);
        sphereLengths += inside.Magnitude();
        ASSERT_LE(source.InsideUnitCircle().SqrMagnitude(), 1.0f);
        const Vector3 on = source.OnUnitSphere();
        ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-5f);
        directionSum += on;
        ASSERT_TRUE(IsUnit(source.Rotation()));
        ASSERT_TRUE(IsUnit(source.RotationUniform()));
    }
    // A uniform ball has mean radius 3/4; uniform directions average to nearly zero.
    EXPECT_NEAR(sphereLengths / count, 0.75f, 0.03f);
    // The mean of 4000 independent unit vectors typically has a length near 1 / sqrt(4000), about
    // 0.016, so 0.05 leaves room for chance but still catches a bias.
    EXPECT_LT((directionSum / static_cast<float>(count)).Magnitude(), 0.05f);
    // Uniform rotations are uniform on the unit 4-sphere, where each squared component averages 1/4.
    double squares[4] = {};
    // The squares of a unit quaternion add up to 1, so four evenly shared components average 1/4
    // each.
    for (int i = 0; i < count; ++i) {
        const Quaternion q = source.Rotation();
        squares[0] += q.x * q.x;
        squares[1] += q.y * q.y;
        squares[2] += q.z * q.z;
        squares[3] += q.w * q.w;
    }
    for (const double sum : squares)
        EXPECT_NEAR(sum / count, 0.25, 0.02);
}

class RandomFacade : public ::testing::Test {
protected:
    // The installed source is shared static state, and the test below installs objects from its
    // own stack. Resetting it here, which also happens after a failed assertion, keeps later tests
    // from using a destroyed object.
    void TearDown() override { Random::SetSource(nullptr); }
};

TEST_F(RandomFacade, ForwardsToTheInjectedSource) {
    RandomSource injected(5);
    // A twin with the same seed predicts each forwarded result. Both must make the same calls in
    // the same order, because each draw advances the sequence.
    RandomSource expected(5);
    Random::SetSource(&injected);
    EXPECT_EQ(&Random::GetSource(), &injected);
    EXPECT_EQ(Random::Value(), expected.Value());
    EXPECT_EQ(Random::Range(0, 100), expected.Range(0, 100));
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), expected.Range(-1.0f, 1.0f));
    EXPECT_EQ(Random::OnUnitSphere(), expected.OnUnitSphere());
    Random::InitState(77);
    expected.Seed(77);
    EXPECT_EQ(Random::InsideUnitSphere(), expected.InsideUnitSphere()) << "InitState reseeds the current source";
    FixedSource fixed(0xFFFFFFFFu);
    Random::SetSource(&fixed);
    EXPECT_EQ(Random::Range(1.0f, 2.0f), 2.0f);
    Random::SetSource(nullptr);
    EXPECT_NE(&Random::GetSource(), &fixed) << "nullptr restores the default source";
}

TEST_F(RandomFacade, DefaultSourceReplaysAfterInitState) {
    // Earlier draws may have advanced the default source, so the seed is set before the first
    // recorded value as well as before the replay.
    Random::InitState(123);
    const float first = Random::Value();
    const int second = Random::Range(0, 1000);
    Random::InitState(123);
    EXPECT_EQ(Random::Value(), first);
    EXPECT_EQ(Random::Range(0, 1000), second);
}

} // namespace
} // namespace engine
