// The fire-mode routines: when shots happen for a rate and a frame time, the mode cycle, bursts, dry pulls, the
// reload gate, recoil and its return, the pattern and sound fetches, and the normal draws of the shotgun spread.

#include "WeaponsTestSupport.h"

#include "player/CameraShake/BounceShake.h"
#include "player/CameraShake/CameraShaker.h"
#include "weapons/Shooting/GaussianDistribution.h"

#include "platform/audio/AudioClip.h"
#include "platform/input/TouchControls.h"

#include <cmath>

namespace weapons_test {
namespace {

using VeloranFPSRuntime::WeaponModules::FireMode;
using VeloranFPSRuntime::WeaponModules::FireSounds;
using VeloranFPSRuntime::WeaponModules::GaussianDistribution;
using VeloranFPSRuntime::WeaponModules::RecoilMapping;
using VeloranFPSRuntime::WeaponModules::RecoilPattern;
using VeloranFPSRuntime::WeaponModules::WeaponShootingSystem;

// Distances between neighbouring entries: {3, 10, 17} gives {7, 7}. An empty list or a single
// entry gives no gaps, so a caller that loops over the result should first check that there were
// enough shots.
std::vector<std::uint64_t> Gaps(const std::vector<std::uint64_t>& frames) {
    std::vector<std::uint64_t> gaps;
    for (std::size_t i = 1; i < frames.size(); ++i)
        gaps.push_back(frames[i] - frames[i - 1]);
    return gaps;
}

// The expected gap is written out for each case and not computed in the test, so the formula is
// checked against fixed numbers.
struct RateCase {
    float rpm;
    float frameTime;
    std::uint64_t framesBetweenShots; // ceil(60 / rpm / frameTime) + 1
};

// The frame time is fixed when the engine is created, so each case builds its own engine instead
// of sharing a fixture's. The log capture is declared first and therefore outlives the engine,
// covering its start and its shutdown.
class FireRateTest : public ::testing::TestWithParam<RateCase> {
protected:
    engine::LogCapture log;
    engine::Engine engine{engine::EngineConfig{true, GetParam().frameTime, 1}};
};

TEST_P(FireRateTest, AHeldTriggerFiresEverySixtyOverRpmSecondsPlusOneFrame) {
    VeloranFPSRuntime::RegisterWeaponsTypes();
    engine.GetService<engine::InputSystem>().AddAsset(
        engine::test::PlayerButtonsAsset(engine::test::ReceiverActionNames()));
    engine::GameObject::Create("Input")->AddComponent<InputReceiver>();
    Gun gun;
    auto* shooter = gun.Arm<CountingShooter>(100);
    // The rate has to be set before the object is activated, because the fire routine takes it up
    // when it starts.
    shooter->freeRPM = GetParam().rpm;
    gun.object->SetActive(true);
    shooter->SetAttackKeyPerformed(true);
    // Even the fastest case, one shot every 2 frames, makes about 30 shots here, so the 100
    // bullets cannot run out and disturb the gaps. The slowest, one every 20 frames, still makes
    // the three shots required below.
    engine.RunFrames(60);
    ASSERT_GE(shooter->shotFrames.size(), 3u);
    for (std::uint64_t gap : Gaps(shooter->shotFrames))
        EXPECT_EQ(gap, GetParam().framesBetweenShots);
}

INSTANTIATE_TEST_SUITE_P(RatesAndFrameTimes, FireRateTest,
                         ::testing::Values(RateCase{700.0f, 1.0f / 60.0f, 7},    // 0.0857 s: 5.14 frames -> 6, + 1
                                           RateCase{1000.0f, 1.0f / 60.0f, 5},   // 0.06 s: 3.6 -> 4, + 1
                                           RateCase{80.0f, 1.0f / 25.0f, 20},    // 0.75 s: 18.75 -> 19, + 1
                                           RateCase{3000.0f, 1.0f / 30.0f, 2})); // shorter than a frame: 1 + 1

class WeaponShootingSystemTest : public WeaponsTest {
protected:
    // Sets the allowed modes and the start mode while the gun is still inactive, because enabling
    // it is what applies the start mode. The start mode is given as text and has to match a mode's
    // name exactly.
    CountingShooter* Arm(int bullets, FireMode allowed = FireMode::Single | FireMode::Free,
                         const char* start = "Free") {
        CountingShooter* s = gun.Arm<CountingShooter>(bullets);
        s->fireMode = allowed;
        s->startFireMode = start;
        gun.object->SetActive(true);
        return s;
    }
    /// A recoil mapping of one pattern for the holder's state 1 (idle).
    RecoilMapping& Mapping(RecoilPattern pattern) {
        // The shooter's asset reference is built from a bare pointer, so the fixture owns the
        // mapping. A second call replaces it and leaves the reference returned earlier dangling.
        mapping = std::make_unique<RecoilMapping>();
        mapping->Add(1, std::move(pattern));
        return *mapping;
    }
    Gun gun;
    std::unique_ptr<RecoilMapping> mapping;
};

TEST_F(WeaponShootingSystemTest, ChangeFireModeStepsThroughTheAllowedModesOnly) {
    CountingShooter* s = Arm(10);
    EXPECT_EQ(s->activeFireMode, FireMode::Free);
    Tap("Change Fire Mode");
    EXPECT_EQ(s->activeFireMode, FireMode::Single);
    Tap("Change Fire Mode"); // Queue is not allowed
    // From Single the step tries Queue and does not skip ahead to Free, although Free is allowed
    // here, so the mode stays where it is.
    EXPECT_EQ(s->activeFireMode, FireMode::Single);

    // With all three allowed the order is Single, Queue, Free and back to Single. Four taps
    // starting from Single cover the full round and its wrap.
    s->fireMode = FireMode::Single | FireMode::Queue | FireMode::Free;
    std::vector<FireMode> seen;
    for (int i = 0; i < 4; ++i) {
        Tap("Change Fire Mode");
        seen.push_back(s->activeFireMode);
    }
    EXPECT_EQ(seen, (std::vector<FireMode>{FireMode::Queue, FireMode::Free, FireMode::Single, FireMode::Queue}));
    // Any other active value goes to Single whatever is allowed.
    s->fireMode = FireMode::Free;
    // All is a combination of modes and no step of the cycle, which makes it a handy value to show
    // the fallback.
    s->ActiveFireMode(FireMode::All);
    s->MoveNextFireMode();
    EXPECT_EQ(s->activeFireMode, FireMode::Single);

    gun.object->SetActive(false);
    gun.object->SetActive(true);
    EXPECT_EQ(s->activeFireMode, FireMode::Free); // every enable returns to the start mode
}

TEST_F(WeaponShootingSystemTest, AnUnknownStartModeRunsNothing) {
    // The mode name is compared with its case: "free" is not "Free", so no mode is chosen and the
    // gun stays on Mute although every mode is allowed.
    CountingShooter* s = Arm(10, FireMode::All, "free");
    s->SetAttackKeyPerformed(true);
    engine.RunFrames(10);
    EXPECT_EQ(s->activeFireMode, FireMode::Mute);
    EXPECT_TRUE(s->shotFrames.empty());
}

TEST_F(WeaponShootingSystemTest, SingleFiresOncePerPressAndAHeldTouchButtonRepeatsAtItsRate) {
    CountingShooter* s = Arm(30, FireMode::Single, "Single");
    Action("Attack").SetSimulatedValue(1.0f);
    // Far longer than the gap between shots, so a routine that repeated on a held button would be
    // caught.
    engine.RunFrames(30);
    Action("Attack").ClearSimulatedValue();
    EXPECT_EQ(s->shotFrames.size(), 1u);

    auto& touch = engine.GetService<engine::TouchControls>();
    touch.SetKey(engine::KeyCode::M, true);
    // With 7 frames between shots, the touch gives shots at 0, 7 and 14 frames after its first
    // one. The next would come at 21, after the button has been let go, so 3 shots join the 1 from
    // before.
    engine.RunFrames(21);
    touch.SetKey(engine::KeyCode::M, false);
    engine.RunFrames(10);
    EXPECT_EQ(s->shotFrames.size(), 4u);
    // The first shot belongs to the ordinary press, so it is left out and only the gaps within the
    // touch are measured.
    EXPECT_EQ(Gaps(std::vector<std::uint64_t>(s->shotFrames.begin() + 1, s->shotFrames.end())),
              (std::vector<std::uint64_t>{7, 7}));
    EXPECT_FALSE(s->IsAttackKeyPerformed());
}

TEST_F(WeaponShootingSystemTest, ABurstWithTooFewBulletsEndsInOneDryPullAndStillWaitsItsDelay) {
    // A burst is three pulls. With two bullets the first two shoot and the third is the dry one.
    CountingShooter* s = Arm(2, FireMode::Queue, "Queue");
    s->SetAttackKeyPerformed(true);
    engine.RunFrames(40);
    EXPECT_EQ(s->shotFrames.size(), 2u);
    EXPECT_EQ(Gaps(s->shotFrames), (std::vector<std::uint64_t>{6})); // inside a burst: the delay alone
    EXPECT_EQ(s->dryPulls, 1);
    // The test never lets go of the trigger, so the burst itself has to use up the press. If it
    // did not, later bursts within the 40 frames would add more dry pulls.
    EXPECT_FALSE(s->IsAttackKeyPerformed());
}

TEST_F(WeaponShootingSystemTest, AnEmptyFreeGunDryFiresOncePerPressHoweverLongItIsHeld) {
    CountingShooter* s = Arm(0);
    Action("Attack").SetSimulatedValue(1.0f);
    engine.RunFrames(30);
    Action("Attack").ClearSimulatedValue();
    // Lets the routine see the release, so that the tap below counts as a new press.
    engine.RunFrames(2);
    EXPECT_EQ(s->dryPulls, 1);
    Tap("Attack");
    EXPECT_EQ(s->dryPulls, 2);
    EXPECT_TRUE(s->shotFrames.empty());
}

TEST_F(WeaponShootingSystemTest, AReloadBlocksTheTriggerButNotTheRestOfAStartedBurst) {
    CountingShooter* s = Arm(10, FireMode::Queue, "Queue");
    s->SetAttackKeyPerformed(true);
    engine.RunFrames(1);
    ASSERT_EQ(s->shotFrames.size(), 1u);
    // Spare rounds give the reload something to load; it starts with one shot of the burst fired
    // and two still to come.
    gun.ammo->clipCount = 100;
    gun.ammo->MakeReload();
    engine.RunFrames(30);
    EXPECT_EQ(s->shotFrames.size(), 3u); // the burst goes on
    // The press is made during the reload and not repeated, so it has to wait there until the
    // reload ends.
    s->SetAttackKeyPerformed(true);
    engine.RunFrames(60);
    EXPECT_EQ(s->shotFrames.size(), 3u); // a new burst waits for the reload
    // The reload outlasts the first 90 frames, 1.5 s at 60 frames per second. In these 200 more it
    // ends and the waiting press gives its burst: 3 + 3 = 6 shots.
    engine.RunFrames(200);
    EXPECT_EQ(s->shotFrames.size(), 6u);
}

TEST_F(WeaponShootingSystemTest, ARateOfZeroOrLessFiresNothingAndKeepsTheGunResponsive) {
    for (const float rpm : {0.0f, -600.0f}) {
        // Each rate gets a gun of its own, so the routine, the ammunition and the shot list start
        // fresh.
        Gun g;
        auto* s = g.Arm<CountingShooter>(10);
        s->freeRPM = rpm;
        g.object->SetActive(true);
        s->SetAttackKeyPerformed(true);
        engine.RunFrames(20);
        EXPECT_TRUE(s->shotFrames.empty()) << rpm;
        EXPECT_EQ(g.ammo->ammoCount, 10) << rpm;
        s->freeRPM = 700.0f;
        s->ActiveFireMode(FireMode::Free); // a new rate takes effect when the routine starts again
        engine.RunFrames(1);
        EXPECT_EQ(s->shotFrames.size(), 1u) << rpm;
    }
    // Two bad rates leave at least two messages, so the refusal to fire is reported and not
    // silent.
    EXPECT_GE(log.Count(), 2u);
}

// The motion runs in whole frames while time is left: 0.075 s at 60 frames per second is 5 steps of 1/60 s, so each
// motion turns by its vector times (5 / 60) / 0.075.
constexpr float kDuration = 0.075f;
// 0.0833 / 0.075 = 1.111: the motion overshoots its nominal vector by a ninth, because the last
// step is not shortened to the time that is left.
constexpr float kWholeFrames = (5.0f / 60.0f) / kDuration;

TEST_F(WeaponShootingSystemTest, EachShotKicksTheCameraByItsRecoilAndTheReturnTakesBackTwoThirds) {
    RecoilPattern pattern;
    pattern.recoil = {{-2.0f, 1.0f}};
    pattern.recoilDuration = kDuration;
    CountingShooter* s = gun.Arm<CountingShooter>(3);
    s->recoilMapping = engine::AssetRef<RecoilMapping>(&Mapping(pattern));
    gun.object->SetActive(true);
    s->SetAttackKeyPerformed(true);
    // Three shots 7 frames apart each finish their 5-frame kick before the next one, and the
    // remaining frames leave room for the return.
    engine.RunFrames(30);
    ASSERT_EQ(s->shotFrames.size(), 3u);
    engine::Vector2 kick;
    // The pattern kicks towards negative x and the return turns the other way, so the sign of x
    // separates the two in the list of rotations.
    for (const engine::Vector2& r : gun.holder->rotations)
        if (r.x < 0.0f) kick = kick + r;
    // Three shots of -2 give -6, times 1.111 makes about -6.67. In y it is 3 times 1.111, about
    // 3.33.
    EXPECT_NEAR(kick.x, -6.0f * kWholeFrames, 1e-3f);
    EXPECT_NEAR(kick.y, 3.0f * kWholeFrames, 1e-3f);
    // The return overshoots in whole frames just like the kick. With two thirds taken back, 1 -
    // 1.111 x 2/3 leaves about 0.26 of the kick instead of a full third.
    const float kept = 1.0f - kWholeFrames / WeaponShootingSystem::ELAPSED_RECOIL_RATIO;
    EXPECT_NEAR(gun.holder->TotalRotation().x, kick.x * kept, 1e-3f);
    EXPECT_NEAR(gun.holder->TotalRotation().y, kick.y * kept, 1e-3f);
    // The recoil time has run out, so the totals above were read after the motion ended and not in
    // the middle of it.
    EXPECT_LE(s->recoilTime, 0.0f);
}

TEST_F(WeaponShootingSystemTest, EachShotWithARecoilPatternBouncesTheCameraAndAShotWithoutOneDoesNot) {
    using VeloranFPSRuntime::SystemModules::BounceShake;
    using VeloranFPSRuntime::SystemModules::ControllerModules::CameraShaker;
    CameraShaker* shaker = CameraShaker::GetRuntimeInstance();
    ASSERT_NE(shaker, nullptr);
    RecoilPattern pattern;
    pattern.recoil = {{-2.0f, 1.0f}};
    pattern.recoilDuration = kDuration;
    pattern.shakeSettings.frequency = 1.0f; // each bounce takes a second: every shot's shake is still live below
    CountingShooter* s = gun.Arm<CountingShooter>(3);
    s->recoilMapping = engine::AssetRef<RecoilMapping>(&Mapping(pattern));
    gun.object->SetActive(true);
    s->SetAttackKeyPerformed(true);
    engine.RunFrames(30);
    ASSERT_EQ(s->shotFrames.size(), 3u);
    ASSERT_EQ(shaker->GetActiveShakes().size(), 3u);
    for (const auto& shake : shaker->GetActiveShakes())
        EXPECT_NE(dynamic_cast<const BounceShake*>(shake.get()), nullptr);

    // The trigger is let go, the mapping removed and the clip refilled while the gun stays active,
    // so the next shots differ from the first three only in having no pattern.
    s->SetAttackKeyPerformed(false);
    s->recoilMapping = {};
    gun.ammo->ammoCount = 3;
    s->SetAttackKeyPerformed(true);
    engine.RunFrames(10);
    // Without this check the one below could pass simply because no shot was made. The run so far
    // is 40 frames, two thirds of a second, so the first three shakes are still alive to be
    // counted.
    ASSERT_GT(s->shotFrames.size(), 3u) << "the gun fired again";
    EXPECT_EQ(shaker->GetActiveShakes().size(), 3u) << "no pattern, no bounce";
}

TEST_F(WeaponShootingSystemTest, MovingTheLookDuringTheKickLeavesNothingForTheReturn) {
    RecoilPattern pattern;
    pattern.recoil = {{-3.0f, 0.0f}};
    pattern.recoilDuration = kDuration;
    CountingShooter* s = gun.Arm<CountingShooter>(1);
    s->recoilMapping = engine::AssetRef<RecoilMapping>(&Mapping(pattern));
    gun.object->SetActive(true);
    // The look moves for the whole run, so the player is already correcting the aim when the kick
    // arrives.
    gun.holder->look = engine::Vector2(0.0f, 1.0f);
    s->SetAttackKeyPerformed(true);
    engine.RunFrames(30);
    // The whole kick stays, -3 x 1.111 or about -3.33. A return would have brought the total
    // closer to zero.
    EXPECT_NEAR(gun.holder->TotalRotation().x, -3.0f * kWholeFrames, 1e-3f);
    EXPECT_EQ(s->elapsedRecoilVector.x, 0.0f);
}

TEST_F(WeaponShootingSystemTest, SpreadTurnsTheFirePointOnlyWhileTheShotIsMade) {
    RecoilPattern pattern;
    // Neither range contains zero, so a fire point that was not turned at all would fail the
    // checks below.
    pattern.spread = {{{1.0f, 2.0f}, {-4.0f, -3.0f}}};
    CountingShooter* s = gun.Arm<CountingShooter>(1);
    s->recoilMapping = engine::AssetRef<RecoilMapping>(&Mapping(pattern));
    gun.object->SetActive(true);
    s->SetAttackKeyPerformed(true);
    engine.RunFrames(2);
    ASSERT_EQ(s->shotAngles.size(), 1u);
    EXPECT_GE(s->shotAngles[0].x, 1.0f - 1e-3f);
    EXPECT_LE(s->shotAngles[0].x, 2.0f + 1e-3f);
    // Euler angles may be read back in the range 0 to 360: a turn of -3.5 degrees then comes as
    // 356.5 and is brought back to -3.5 before the comparison.
    const float y = s->shotAngles[0].y > 180.0f ? s->shotAngles[0].y - 360.0f : s->shotAngles[0].y;
    EXPECT_GE(y, -4.0f - 1e-3f);
    EXPECT_LE(y, -3.0f + 1e-3f);
    EXPECT_NEAR(gun.firePoint->GetLocalEulerAngles().x, 0.0f, 1e-4f);
}

TEST(RecoilPatternTest, TheIndexAdvancesBeforeUseByTheIterationOfEachList) {
    struct Case {
        RecoilPattern::Iteration iteration;
        int entries;
        std::vector<int> indices; // after each of five fetches from 0
    };
    const std::vector<Case> cases = {
        {RecoilPattern::Iteration::Pass, 3, {1, 2, 2, 2, 2}},
        {RecoilPattern::Iteration::Loop, 3, {1, 2, 0, 1, 2}},
        {RecoilPattern::Iteration::Pass, 1, {0, 0, 0, 0, 0}},
        {RecoilPattern::Iteration::Loop, 1, {0, 0, 0, 0, 0}},
        {RecoilPattern::Iteration::Random, 1, {0, 0, 0, 0, 0}},
        {static_cast<RecoilPattern::Iteration>(7), 3, {0, 0, 0, 0, 0}},
    };
    // Entry i of both lists carries i as its x value, so the fetched value tells which index was
    // used. The iteration past the known ones, 7, stays on entry 0.
    for (const Case& c : cases) {
        RecoilPattern p;
        p.recoilIteration = c.iteration;
        p.spreadIteration = c.iteration;
        for (int i = 0; i < c.entries; ++i) {
            p.recoil.emplace_back(static_cast<float>(i), 0.0f);
            p.spread.push_back({{static_cast<float>(i), 0.0f}, {}});
        }
        int r = 0;
        int s = 0;
        // The index moves first and is used afterwards: from 0 with three entries the first fetch
        // gives entry 1. Loop then goes 2, 0, 1, 2, while Pass stays on the last entry, 2. Each
        // list has its own index, which the fetch updates in place.
        for (int expected : c.indices) {
            EXPECT_EQ(p.FetchRecoil(r).x, static_cast<float>(expected));
            EXPECT_EQ(p.FetchSpread(s).xAxis.x, static_cast<float>(expected));
        }
    }
    // Empty lists give zero values and leave the index at 4, so a shot with an empty pattern
    // neither reads past the end nor loses its place.
    RecoilPattern empty;
    int index = 4;
    EXPECT_EQ(empty.FetchRecoil(index).x, 0.0f);
    EXPECT_EQ(empty.FetchSpread(index).xAxis.y, 0.0f);
    EXPECT_EQ(index, 4);
}

TEST(FireSoundsTest, SequentialWrapsAndRandomNeverRepeatsTheClipBefore) {
    engine::Engine local{engine::EngineConfig{true, 1.0f / 60.0f, 3}};
    FireSounds sounds;
    EXPECT_EQ(sounds.FetchClip(), nullptr);
    auto a = engine::AudioClip::Create("a", 10, 1, 44100);
    auto b = engine::AudioClip::Create("b", 10, 1, 44100);
    sounds.clips = {a, b};
    EXPECT_EQ(sounds.FetchClip(), a);
    EXPECT_EQ(sounds.FetchClip(), b);
    EXPECT_EQ(sounds.FetchClip(), a);
    sounds.fetchType = FireSounds::FetchType::Random;
    std::shared_ptr<engine::AudioClip> last = sounds.FetchClip();
    // With two clips, never repeating means strict alternation. A plain random choice would get
    // through 20 draws with a chance of about one in a million.
    for (int i = 0; i < 20; ++i) {
        std::shared_ptr<engine::AudioClip> next = sounds.FetchClip();
        EXPECT_NE(next, last);
        last = next;
    }
}

TEST(GaussianDistributionTest, DrawsAreNormalAndARangeItCannotReachDoesNotHang) {
    engine::Engine local{engine::EngineConfig{true, 1.0f / 60.0f, 5}};
    GaussianDistribution g;
    double sum = 0.0;
    double squares = 0.0;
    const int n = 20000;
    // Over 20000 draws the mean scatters by about 0.5 / sqrt(20000) = 0.0035, so the tolerance of
    // 0.02 is wide enough for chance and still catches a wrong mean.
    for (int i = 0; i < n; ++i) {
        const double v = g.Next(2.0f, 0.5f);
        sum += v;
        squares += v * v;
    }
    const double mean = sum / n;
    EXPECT_NEAR(mean, 2.0, 0.02);
    // The spread comes from the mean of the squares minus the square of the mean, which needs no
    // second pass over the draws.
    EXPECT_NEAR(std::sqrt(squares / n - mean * mean), 0.5, 0.02);
    for (int i = 0; i < 100; ++i) {
        const float v = g.Next(0.0f, 1.0f, -0.5f, 0.5f);
        EXPECT_GE(v, -0.5f);
        EXPECT_LE(v, 0.5f);
    }
    EXPECT_EQ(g.Next(0.0f, 1.0f, 0.0f, 0.0f), 0.0f);
    // The range lies 40 standard deviations out, where redrawing until a value fits would
    // practically never end. The call has to return all the same, with a value inside the bounds.
    const float far = g.Next(0.0f, 1.0f, 40.0f, 41.0f);
    EXPECT_GE(far, 40.0f);
    EXPECT_LE(far, 41.0f);
}

} // namespace
} // namespace weapons_test
