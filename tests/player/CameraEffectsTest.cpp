// The camera effects: head-bob amplitudes by state and direction, the landing dip and tilt, the strafe roll and the
// sprint field of view, each on a running controller.

#include "PlayerTestSupport.h"

#include "player/Effects/CameraEffects.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace player_test {
namespace {

using VeloranFPSRuntime::HeadBobSettings;

// Every test builds its player through PlayerWith, drives it with the stick or a fall, and reads
// the result from effectHinge or the camera's field of view.
class CameraEffectsTest : public PlayerTest {
protected:
    CameraEffectsTest() {
        bob->positionBobEnabled = true;
        // Running is the only state given an entry, with factors of 1, so any other state reaches
        // the bob without one.
        bob->multipliers.Add(ControllerState::Running, {1.0f, 1.0f});
    }
    /// A player whose camera control carries `effect` on a hinge of its own below the camera hinge.
    template <class C = FPRigidbodyController, class E>
    C* PlayerWith(std::unique_ptr<E> effect, Vector3 position = {0, 0, 0}) {
        E* raw = effect.get();
        // The callback moves the effect out of the caller's pointer, so it can serve one player
        // only.
        C* player = MakePlayer<C>(position, [&](C& p) {
            GameObject* h = GameObject::Create("EffectHinge");
            h->GetTransform().SetParent(p.cameraControl.hinge.Get(), false);
            // Only hinge effects have a hinge to set. A field-of-view effect such as
            // SprintFOVEffect skips this at compile time, while effectHinge is set either way.
            if constexpr (std::is_base_of_v<CameraHingeEffect, E>) raw->hinge = &h->GetTransform();
            effectHinge = &h->GetTransform();
            p.cameraControl.customEffects.push_back(std::move(effect));
        });
        return player;
    }
    std::unique_ptr<CameraHeadBobEffect> Bob() {
        auto effect = std::make_unique<CameraHeadBobEffect>();
        // The effect gets a plain pointer and the fixture keeps ownership, so the settings must
        // outlive every player that bobs by them.
        effect->settings = bob.get();
        return effect;
    }

    std::unique_ptr<HeadBobSettings> bob = std::make_unique<HeadBobSettings>();
    // Belongs to the player made last. After a test destroys that player, PlayerWith must run
    // again before this is read.
    engine::Transform* effectHinge = nullptr;
};

TEST_F(CameraEffectsTest, TheHeadBobScalesByTheStatesEntryAndTheDirectionFactor) {
    Floor();
    struct Case {
        const char* name;
        Vector2 stick;
        float factor; ///< of the forward bob
    };
    // Forward must come first, since its offset is the measure for the other two. Its stick stays
    // at 0.6 because a full forward stick sprints, and sprinting has no entry in the bob settings.
    const std::vector<Case> cases = {
        {"forward", {0, 0.6f}, 1.0f}, {"backward", {0, -1}, 0.5f}, {"sideways", {1, 0}, 0.75f}};
    Vector3 forward;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* player = PlayerWith(Bob());
        // Each case has a fresh player and the same 3 and 20 frames, so all offsets are taken at
        // the same point of the bob and differ by the direction factor alone.
        engine.RunFrames(3);
        Stick(c.stick.x, c.stick.y);
        engine.RunFrames(20);
        const Vector3 offset = effectHinge->GetLocalPosition();
        if (c.factor == 1.0f) {
            forward = offset;
            EXPECT_GT(forward.Magnitude(), 0.01f);
        } else {
            EXPECT_NEAR(offset.x, forward.x * c.factor, 1e-5f);
            EXPECT_NEAR(offset.y, forward.y * c.factor, 1e-5f);
            EXPECT_NEAR(offset.z, forward.z * c.factor, 1e-5f);
        }
        // The stick is centred before the next player exists, so that its first 3 frames pass at
        // rest.
        Stick(0, 0);
        engine::Object::Destroy(&player->GetGameObject());
        engine.RunFrames(1);
    }
}

TEST_F(CameraEffectsTest, AStateWithoutAnEntryGivesNoBobAndStoppingLeavesTheLastOffset) {
    Floor();
    auto* player = PlayerWith(Bob());
    engine.RunFrames(3);
    Stick(0, 0.6f);
    Hold("Light Walk", true); // Walking: no entry
    engine.RunFrames(20);
    EXPECT_EQ(effectHinge->GetLocalPosition(), Vector3::Zero());
    Hold("Light Walk", false);
    // Thirteen frames stop the bob away from its centre. The magnitude check below keeps the later
    // comparisons from passing on a zero offset.
    engine.RunFrames(13);
    const Vector3 offset = effectHinge->GetLocalPosition();
    EXPECT_GT(offset.Magnitude(), 0.005f);
    Stick(0, 0);
    engine.RunFrames(20);
    EXPECT_EQ(effectHinge->GetLocalPosition(), offset);
    // Once the object was switched off the bob routine is gone for good.
    player->GetGameObject().SetActive(false);
    player->GetGameObject().SetActive(true);
    // The same stick made the hinge bob earlier in this test, so an offset that stays put here
    // shows that no routine is moving it.
    Stick(0, 0.6f);
    engine.RunFrames(20);
    EXPECT_EQ(effectHinge->GetLocalPosition(), offset);
}

TEST_F(CameraEffectsTest, AHardLandingDipsAndTiltsTheHingeAndASoftOneDoesNot) {
    struct Case {
        const char* name;
        float dropHeight;
        bool dips;
    };
    // With gravity at 9.81 m/s², 3 m gives a landing at about 7.7 m/s and 0.2 m one at about 2
    // m/s, on either side of the 4.3 m/s named below.
    for (const Case& c : std::vector<Case>{{"from 3 m", 3.0f, true}, {"from 0.2 m", 0.2f, false}}) {
        SCOPED_TRACE(c.name);
        GameObject* floor = Floor();
        auto landing = std::make_unique<CameraLandingEffect>();
        CameraLandingEffect* effect = landing.get();
        auto* player = PlayerWith(std::move(landing), {0, c.dropHeight, 0});
        float lowest = 0.0f;
        float ratio = 0.0f;
        float tilt = 0.0f;
        for (int frame = 0; frame < 120; ++frame) {
            engine.RunFrames(1);
            const Vector3 p = effectHinge->GetLocalPosition();
            // Ratio and tilt are taken at the deepest frame only. As p.y is below zero here, the
            // division is defined, and a landing without a dip leaves all three at 0.
            if (p.y < lowest) {
                lowest = p.y;
                ratio = p.x / p.y;
                tilt = effectHinge->GetLocalEulerAngles().x;
            }
        }
        if (c.dips) {
            // Every landing faster than 4.3 m/s dips by the upper limit at the curve's bottom.
            EXPECT_NEAR(lowest, -0.35f, 0.02f);
            // The sideways shift is one of three fixed shares of the dip. At y = -0.35 that makes
            // x -0.07, 0.105 or 0.
            EXPECT_TRUE(std::fabs(ratio - 0.2f) < 1e-3f || std::fabs(ratio + 0.3f) < 1e-3f || std::fabs(ratio) < 1e-3f)
                << ratio;
            EXPECT_NEAR(tilt, 2.5f, 0.1f);   // pitched up by the angle at full curve value
            EXPECT_TRUE(effect->randomOnce); // the hold after the dip has passed
        } else {
            EXPECT_FLOAT_EQ(lowest, 0.0f);
        }
        EXPECT_TRUE(player->IsGrounded());
        engine::Object::Destroy(&player->GetGameObject());
        // Each pass lays its own floor, so the old one goes with the player.
        engine::Object::Destroy(floor);
        engine.RunFrames(1);
    }
}

TEST_F(CameraEffectsTest, StrafingRollsTheHingeTowardTheMaximumAngleAndBack) {
    Floor();
    PlayerWith(std::make_unique<CameraSideSwayEffect>());
    engine.RunFrames(2);
    const auto roll = [&] {
        // Angles past 180 are brought to the negative side, so 358 reads as -2 and can be compared
        // with the expected roll.
        float z = effectHinge->GetLocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    };
    struct Case {
        float stick;
        float roll;
    };
    // A stick of 0.3 rolls as far as a full one: the direction counts, not the amount. One player
    // runs through all cases, so each starts from the roll before it and has 180 frames, 3 s, to
    // settle.
    for (const Case& c : std::vector<Case>{{1.0f, -2.0f}, {0.3f, -2.0f}, {-1.0f, 2.0f}, {0.0f, 0.0f}}) {
        Stick(c.stick, 0);
        engine.RunFrames(180);
        EXPECT_NEAR(roll(), c.roll, 0.01f) << "stick " << c.stick;
    }
}

TEST_F(CameraEffectsTest, SprintingWidensTheViewAndAZoomWhileSprintingEndsAtTheDefault) {
    Floor();
    auto* player = PlayerWith(std::make_unique<SprintFOVEffect>());
    engine.RunFrames(2);
    Stick(0, 1.0f);
    Run(1.0f);
    EXPECT_TRUE(player->HasState(ControllerState::Sprinting));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 90.0f);
    Stick(0, 0.6f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 75.0f);
    Stick(0, 1.0f);
    Run(1.0f);
    // The zoom has to start from the widened view, so the test stops here if the sprint did not
    // bring it back.
    ASSERT_FLOAT_EQ(camera->fieldOfView, 90.0f);
    player->cameraControl.ZoomIn(); // the next physics step sees no sprint: its return replaces the zoom's change
    Run(1.0f);
    EXPECT_TRUE(player->cameraControl.IsZooming());
    // A zoom by itself ends at 50. Here the view is at 75 although the control still counts as
    // zooming.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 75.0f);
}

} // namespace
} // namespace player_test
