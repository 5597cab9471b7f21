/*
 * Checks camera shakes both through the component that applies them and one at a time. A
 * CameraShaker on a camera below a hinge adds up its registered shakes in each engine frame,
 * scales the sum, writes it to the camera's local transform and drops the finished ones. The
 * bounce and kick shakes are stepped by hand instead: Initialize first, then Update with a chosen
 * time step, then the displacement is read. That makes exact update counts and waypoints testable.
 * Envelopes need the engine's clock and their own updates advanced together.
 */
#include "player/CameraShake/Attenuator.h"
#include "player/CameraShake/BounceShake.h"
#include "player/CameraShake/CameraShaker.h"
#include "player/CameraShake/Envelope.h"
#include "player/CameraShake/KickShake.h"
#include "player/CameraShake/PerlinShake.h"
#include "player/PlayerTypes.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/platform/core/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace VeloranFPSRuntime::SystemModules;
using engine::Quaternion;
using engine::Vector3;
using VeloranFPSRuntime::SystemModules::ControllerModules::CameraShakePresets;
using VeloranFPSRuntime::SystemModules::ControllerModules::CameraShaker;

/// A shake that adds a fixed offset until it is told to finish.
class FixedShake final : public ICameraShake {
public:
    // The flag stays with the test, which can therefore end the shake after handing its ownership
    // to the shaker. Without a flag the shake never finishes.
    explicit FixedShake(Displacement d, bool* finished = nullptr) : d(d), finished(finished) {}
    void Initialize(const Vector3&, const Quaternion&) override {}
    void Update(float, const Vector3&, const Quaternion&) override { ++updates; }
    bool IsFinished() const override { return finished && *finished; }
    Displacement GetCurrentDisplacement() const override { return d; }
    Displacement d;
    bool* finished;
    int updates = 0;
};

class CameraShakeTest : public engine::test::EngineTest {
protected:
    CameraShakeTest() {
        VeloranFPSRuntime::RegisterPlayerTypes();
        auto* parent = engine::GameObject::Create("Hinge");
        // The hinge stands away from the world origin, so a shake written to the world position
        // instead of the local one would show.
        parent->GetTransform().SetPosition({3, 2, 1});
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->GetTransform().SetParent(&parent->GetTransform(), false);
        shaker = cameraObject->AddComponent<CameraShaker>();
    }

    Vector3 LocalPosition() const { return shaker->GetTransform().GetLocalPosition(); }
    Vector3 LocalAngles() const { return shaker->GetTransform().GetLocalRotation().EulerAngles(); }

    CameraShaker* shaker = nullptr;
};

/// Shakes driven by hand; the engine gives them its random source and clock.
class ShakeTest : public engine::test::EngineTest {};

/// Updates `shake` at `dt` until it finishes; the number of updates it took (at most `limit`).
int UpdatesUntilFinished(ICameraShake& shake, float dt, int limit = 10000) {
    shake.Initialize({}, Quaternion::Identity());
    int n = 0;
    // The count includes the update that finishes the shake. The limit turns a shake that never
    // ends into a wrong count instead of a hang.
    while (!shake.IsFinished() && n < limit) {
        shake.Update(dt, {}, Quaternion::Identity());
        ++n;
    }
    return n;
}

TEST_F(CameraShakeTest, WithoutShakesTheCameraRestsAtItsParentsOrigin) {
    // The shaker owns the camera's local pose: whatever was set here is overwritten in the next
    // frame, even with no shake in the list.
    shaker->GetTransform().SetLocalPosition({1, 1, 1});
    shaker->GetTransform().SetLocalRotation(Quaternion::Euler(10, 20, 30));
    engine.RunFrames(1);
    EXPECT_EQ(LocalPosition(), Vector3::Zero());
    EXPECT_NEAR(Quaternion::Angle(shaker->GetTransform().GetLocalRotation(), Quaternion::Identity()), 0.0f, 1e-4f);
}

TEST_F(CameraShakeTest, LiveShakesAddAndTheMultiplierScalesTheSum) {
    bool firstDone = false;
    shaker->RegisterShake(std::make_unique<FixedShake>(Displacement({0.1f, 0, 0}, {2, 0, 0}), &firstDone));
    shaker->RegisterShake(std::make_unique<FixedShake>(Displacement({0.3f, 0.2f, 0}, {0, 4, 0})));
    shaker->strengthMultiplier = 0.5f;
    engine.RunFrames(1);
    // The sums are halved: x is (0.1 + 0.3) × 0.5 = 0.2 and y is 0.2 × 0.5 = 0.1, while the angles
    // 2 and 4 become 1 and 2.
    EXPECT_EQ(LocalPosition(), Vector3(0.2f, 0.1f, 0));
    EXPECT_NEAR(LocalAngles().x, 1.0f, 1e-3f);
    EXPECT_NEAR(LocalAngles().y, 2.0f, 1e-3f);

    // A finished shake adds nothing more and leaves the list in the next frame.
    firstDone = true;
    engine.RunFrames(1);
    EXPECT_EQ(shaker->GetActiveShakes().size(), 1u);
    // Only the second shake is left, so x is 0.3 × 0.5 = 0.15.
    EXPECT_EQ(LocalPosition(), Vector3(0.15f, 0.1f, 0));
}

TEST_F(CameraShakeTest, ShakeReachesTheScenesShaker) {
    // The static call is given no shaker and has to find the scene's own. The shake is in the list
    // at once, before any frame runs.
    CameraShaker::Shake(std::make_unique<FixedShake>(Displacement({0, 0, 0.5f}, {})));
    EXPECT_EQ(shaker->GetActiveShakes().size(), 1u);
}

TEST_F(ShakeTest, BounceDefaultBouncesFollowTheirStrengthsAndEndAtRest) {
    const BounceShake::Settings settings; // 25 Hz, 5 bounces: six moves of 0.04 s, each followed by a settling step
    BounceShake shake(settings);
    shake.Initialize({}, Quaternion::Identity());
    // Four updates of 0.01 s make up one move of 0.04 s, so the shake stands on its first waypoint
    // with the settling step still to come.
    for (int i = 0; i < 4; ++i)
        shake.Update(0.01f, {}, Quaternion::Identity());
    const Displacement first = shake.GetCurrentDisplacement(); // on the first waypoint
    // No direction was given, so only the length of the offset and the size of the roll can be
    // foretold, not their signs.
    EXPECT_NEAR(first.position.Magnitude(), 0.05f, 1e-5f);
    EXPECT_EQ(first.position.z, 0.0f); // axes (1, 1, 0) and (0, 0, 1)
    EXPECT_NEAR(std::abs(first.eulerAngles.z), 0.1f, 1e-5f);
    EXPECT_EQ(first.eulerAngles.x, 0.0f);

    BounceShake whole(settings);
    // Each of the six moves takes four updates and one to settle, 30 in all. The last move leads
    // back to rest, hence the exact zeros below.
    EXPECT_EQ(UpdatesUntilFinished(whole, 0.01f), 6 * (4 + 1));
    EXPECT_EQ(whole.GetCurrentDisplacement().position, Vector3::Zero());
    EXPECT_EQ(whole.GetCurrentDisplacement().eulerAngles, Vector3::Zero());
}

TEST_F(ShakeTest, BounceZeroFrequencyMovesOneWaypointPerUpdate) {
    BounceShake::Settings settings;
    // A frequency of 0 yields no move time as 1/f, so a move is complete after one update whatever
    // the time step. Three bounces and the return make 4 waypoints, 8 updates.
    settings.frequency = 0.0f;
    settings.numBounces = 3;
    BounceShake shake(settings);
    EXPECT_EQ(UpdatesUntilFinished(shake, 0.01f), 2 * (3 + 1)); // a move and a settling step per waypoint
}

TEST_F(ShakeTest, BounceAGivenDirectionIsMaskedByTheAxes) {
    BounceShake shake(BounceShake::Settings{}, Displacement({0, 0, 1}, {0, 0, 1}));
    shake.Initialize({}, Quaternion::Identity());
    // One second is far more than a move of 0.04 s, yet the update stops at the first waypoint:
    // the surplus time does not carry into the next move.
    shake.Update(1.0f, {}, Quaternion::Identity());
    EXPECT_EQ(shake.GetCurrentDisplacement().position, Vector3::Zero()); // z is masked, nothing left to normalise
    EXPECT_NEAR(shake.GetCurrentDisplacement().eulerAngles.z, 0.1f, 1e-5f);
}

TEST_F(ShakeTest, KickKicksOutOverTheAttackAndBackOverTheRelease) {
    KickShake::Settings settings; // attack 0.05 s, release 0.2 s, angles (1, 1, 1)
    settings.strength = Displacement({0, 0, 0}, {2, 1, 1});
    // The direction's length of 3 must not matter: it is normalised to (1, 0, 0) and times the
    // strength of 2 gives 2 degrees, not 6.
    KickShake shake(settings, Displacement({0, 0, 0}, {3, 0, 0}));
    shake.Initialize({}, Quaternion::Identity());
    for (int i = 0; i < 5; ++i)
        shake.Update(0.01f, {}, Quaternion::Identity());
    EXPECT_NEAR(shake.GetCurrentDisplacement().eulerAngles.x, 2.0f, 1e-4f); // the normalised direction × strength

    settings.attackTime = 0.0625f; // whole numbers of 1/64 s steps
    settings.releaseTime = 0.25f;
    // Both times and the step are exact in binary, so the count cannot shift through rounding: 4
    // updates out and 1 to settle, then 16 back and 1 to settle, 22 in all.
    KickShake whole(settings, Displacement({0, 0, 0}, {3, 0, 0}));
    EXPECT_EQ(UpdatesUntilFinished(whole, 1.0f / 64.0f), 4 + 1 + 16 + 1);
    EXPECT_EQ(whole.GetCurrentDisplacement().eulerAngles, Vector3::Zero());
}

TEST_F(ShakeTest, KickZeroAttackReachesTheWaypointOnTheFirstUpdate) {
    KickShake::Settings settings;
    settings.attackTime = 0.0f;
    KickShake shake(settings, Displacement({0, 0, 0}, {0, 1, 0}));
    shake.Initialize({}, Quaternion::Identity());
    // One millisecond is well short of the default attack of 0.05 s, so the full angle can only
    // come from the zero attack time, which must not be divided by.
    shake.Update(0.001f, {}, Quaternion::Identity());
    EXPECT_NEAR(shake.GetCurrentDisplacement().eulerAngles.y, 1.0f, 1e-5f);
}

TEST_F(ShakeTest, KickASourceKicksAwayFromItAndAttenuationWithoutSettingsIsFull) {
    KickShake::Settings settings;
    // With a strength of 1 on every axis the result is the bare direction, and any attenuation
    // would show as a value below 1.
    settings.strength = Displacement({1, 1, 1}, {1, 1, 1});
    // The source is behind the camera (−Z): the push is +Z in the camera frame, angles (r.z, r.x, r.x).
    KickShake shake(settings, Vector3(0, 0, -5), true);
    shake.Initialize({0, 0, 0}, Quaternion::Identity());
    shake.Update(1.0f, {}, Quaternion::Identity());
    // The distance of 5 is normalised away, which leaves r = (0, 0, 1): the position is r itself
    // and the angles are (1, 0, 0).
    EXPECT_EQ(shake.GetCurrentDisplacement().position, Vector3(0, 0, 1));
    EXPECT_EQ(shake.GetCurrentDisplacement().eulerAngles, Vector3(1, 0, 0));
}

TEST_F(ShakeTest, AttenuatorStrengthFallsFromTheClippingDistance) {
    Attenuator::StrengthAttenuationSettings s; // clipping 10, falloff 50, quadratic
    const struct {
        float distance;
        // Beyond the clipping distance the strength is (1 - (distance - 10) / 50) squared. At 35
        // that is 0.5 squared, 0.25; at 60 it reaches 0 and stays there.
        float strength;
    } cases[] = {{0, 1}, {10, 1}, {35, 0.25f}, {60, 0}, {100, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(Attenuator::Strength(&s, {0, 0, 0}, {c.distance, 0, 0}), c.strength, 1e-5f) << c.distance;
    // With x weighted 0 the points count as 0 apart, inside the clipping distance, so the strength
    // is full.
    s.axesMultiplier = {0, 1, 1}; // distance along X ignored
    EXPECT_EQ(Attenuator::Strength(&s, {0, 0, 0}, {100, 0, 0}), 1.0f);
    EXPECT_EQ(Attenuator::Strength(nullptr, {0, 0, 0}, {100, 0, 0}), 1.0f);
    // Quadric is the fourth power, 0.5^4 = 0.0625, unlike the quadratic falloff above. A value
    // outside the enum returns its input unchanged.
    EXPECT_EQ(Power::Evaluate(0.5f, Degree::Quadric), 0.0625f);
    EXPECT_EQ(Power::Evaluate(0.5f, static_cast<Degree>(9)), 0.5f);
}

class EnvelopeTest : public engine::test::EngineTest {
protected:
    /// Steps the engine (whose time the sustain reads) and the envelope together.
    void Run(Envelope& e, float seconds) {
        // Rounding keeps the step count right when the product falls just short of a whole number,
        // where a plain cast would lose a step.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60.0f)); i < n; ++i) {
            // The engine goes first, so that the envelope's update sees the time of the frame it
            // belongs to.
            engine.RunFrames(1);
            e.Update(1.0f / 60.0f);
        }
    }
};

TEST_F(EnvelopeTest, AutomaticEnvelopeRisesInATenthFallsInASecondAndFinishes) {
    Envelope e(Envelope::EnvelopeSettings{}, 1.0f, EnvelopeControlMode::Auto);
    // Three steps of 1/60 s are half of the 0.1 s rise, so the amplitude is about 0.5 and the
    // intensity, its cube, about 0.125.
    Run(e, 0.05f);
    EXPECT_NEAR(e.GetAmplitude(), 0.5f, 0.02f);
    EXPECT_NEAR(e.GetIntensity(), e.GetAmplitude() * e.GetAmplitude() * e.GetAmplitude(), 1e-6f);
    // At 0.15 s the peak is past and the fall has used about 0.05 of its 1 s, which leaves the
    // amplitude near 0.95.
    Run(e, 0.1f);
    EXPECT_GT(e.GetAmplitude(), 0.9f);
    EXPECT_FALSE(e.IsFinished());
    Run(e, 1.0f);
    EXPECT_TRUE(e.IsFinished());
    EXPECT_EQ(e.GetIntensity(), 0.0f);
}

TEST_F(EnvelopeTest, ManualEnvelopeHoldsUntilFinished) {
    Envelope e(Envelope::EnvelopeSettings{}, 1.0f, EnvelopeControlMode::Manual);
    // An automatic envelope would have ended after about 1.1 s; the manual one still stands at
    // full amplitude after 2 s.
    Run(e, 2.0f);
    EXPECT_EQ(e.GetAmplitude(), 1.0f);
    EXPECT_FALSE(e.IsFinished());
    // Targets are held between 0 and 1. No update runs between these calls, so the amplitude
    // itself stays at 1 until Finish.
    e.SetTargetAmplitude(2.0f);
    EXPECT_EQ(e.GetTargetAmplitude(), 1.0f);
    e.SetTargetAmplitude(-1.0f);
    EXPECT_EQ(e.GetTargetAmplitude(), 0.0f);
    e.SetTargetAmplitude(1.0f);
    e.Finish();
    e.SetTargetAmplitude(1.0f); // ignored once finishing
    // Half a second into the 1 s fall the envelope is still going. The next 0.6 s take it past the
    // end.
    Run(e, 0.5f);
    EXPECT_FALSE(e.IsFinished());
    Run(e, 0.6f);
    EXPECT_TRUE(e.IsFinished());

    Envelope now(Envelope::EnvelopeSettings{}, 1.0f, EnvelopeControlMode::Manual);
    // No update is needed: the envelope counts as finished straight after the call.
    now.FinishImmediately();
    EXPECT_TRUE(now.IsFinished());
}

class PerlinShakeTest : public CameraShakeTest {};

TEST_F(PerlinShakeTest, DefaultShakeMovesTheCameraAndEndsWhenTheEnvelopeDoes) {
    shaker->RegisterShake(std::make_unique<PerlinShake>(PerlinShake::Settings{}));
    float largest = 0.0f;
    int frames = 0;
    // The largest angle of the whole run is kept, as the noise may be near zero in any single
    // frame. The 600 frames, 10 s, bound a shake that does not end.
    while (!shaker->GetActiveShakes().empty() && frames < 600) {
        engine.RunFrames(1);
        largest = std::max(largest, LocalAngles().Magnitude());
        ++frames;
    }
    EXPECT_GT(largest, 0.01f);
    // The expected 1.1 s are 66 frames. The tolerance of 6 leaves room for the frame in which the
    // finished shake is dropped.
    EXPECT_NEAR(frames / 60.0f, 1.1f, 0.1f); // 0.1 s up, 1 s down
    EXPECT_EQ(LocalPosition(), Vector3::Zero());
}

TEST_F(ShakeTest, PerlinZeroAmplitudeSumAndMissingSettingsStayAtRest) {
    PerlinShake::Settings settings;
    // Both amplitudes are 0, so dividing the noise by their sum would be 0 / 0 and put NaN into
    // the camera's pose.
    settings.noiseModes = {PerlinShake::NoiseMode(5, 0), PerlinShake::NoiseMode(9, 0)};
    PerlinShake shake(settings, 1.0f, Vector3(0, 0, 0)); // a source without attenuation settings
    shake.Initialize({5, 0, 0}, Quaternion::Identity());
    for (int i = 0; i < 10; ++i)
        shake.Update(0.02f, {5, 0, 0}, Quaternion::Identity());
    const Displacement d = shake.GetCurrentDisplacement();
    EXPECT_EQ(d.position, Vector3::Zero());
    EXPECT_EQ(d.eulerAngles, Vector3::Zero());
    EXPECT_FALSE(std::isnan(d.position.x));
}

TEST_F(CameraShakeTest, PresetsRegisterTheirShakes) {
    CameraShakePresets presets(*shaker);
    presets.ShortShake2D(0.1f, 0.2f, 25, 5);
    presets.ShortShake3D(1.0f, 25, 5);
    presets.Explosion2D(1, 1, 0.5f);
    presets.Explosion3D(1, 0);
    // Counted before any frame runs, so no shake can have finished: each preset call adds exactly
    // one.
    EXPECT_EQ(shaker->GetActiveShakes().size(), 4u);
    // Two seconds outlast the slowest of the four, the explosion with duration 0, which needs
    // about 1.1 s with its rise.
    engine.RunFrames(120);
    EXPECT_TRUE(shaker->GetActiveShakes().empty()); // the 0.5 s explosion falls in 0.5 s, the 0-duration one in 1 s
}

} // namespace
