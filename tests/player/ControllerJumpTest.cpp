// Jumps (ground, double, the grace period after an edge, crouched, under a ceiling), the frame order of the jump
// request and the move against the physics steps, and the crouch transition's heights.

#include "PlayerTestSupport.h"

#include <vector>

namespace player_test {
namespace {

// Sends scripted presses to the rigid body and character controllers, chooses how many physics
// steps each frame contains, and checks the resulting jumps, moves and heights. Frames without a
// physics step show what an update does by itself, and frames with a set number show what the
// steps consume. Tap runs a frame of its own, so a request can be read right after it. The table
// tests build a floor and a player for each row, then destroy both and run one more frame so the
// next row starts in an empty world.
class ControllerJumpTest : public PlayerTest {
protected:
    /// Counts OnJumpCallback and OnMoveCallback of `controller`.
    void Watch(Controller& controller) {
        controller.OnJumpCallback.Add([this] { ++jumps; });
        controller.OnMoveCallback.Add([this](Vector3) { ++moves; });
    }
    int jumps = 0;
    // Runs on across frames, so a test that measures a second stretch has to set it back to zero
    // itself.
    int moves = 0;
};

TEST_F(ControllerJumpTest, AJumpRequestIsAppliedInEveryFrameUntilAPhysicsStepTakesIt) {
    Floor();
    auto* player = MakePlayer<FPRigidbodyController>();
    // Lets the body settle on the floor, as a jump is accepted from the ground.
    engine.RunFrames(5);
    Watch(*player);
    // This call supplies the first of the three frames; the two steps after it supply the others.
    Tap("Jump");
    engine.StepWithoutFixedStep();
    engine.StepWithoutFixedStep();
    EXPECT_EQ(jumps, 3); // one jump, three frames without a step between press and step
    EXPECT_TRUE(player->IsJumped());
    EXPECT_TRUE(player->HasState(ControllerState::Jumped));
    engine.StepWithFixedSteps(1);
    EXPECT_FALSE(player->IsJumped());
    EXPECT_EQ(jumps, 3); // the fixed steps come before the frame's update: the request was taken first
    EXPECT_NEAR(player->GetVelocity().y, 8.5f, 0.5f);
    Run(0.5f);
    EXPECT_GT(player->GetTransform().GetPosition().y, 1.0f);
    EXPECT_EQ(jumps, 3);
}

// The counterpart of the rigid body's rule: here the request is used and cleared in the frame of
// the press, so two more frames without a physics step add no jump.
TEST_F(ControllerJumpTest, TheCharacterControllersJumpRequestLivesForOneFrame) {
    Floor();
    auto* player = MakePlayer<FPCharacterController>();
    engine.RunFrames(5);
    Watch(*player);
    Tap("Jump");
    engine.StepWithoutFixedStep();
    engine.StepWithoutFixedStep();
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(player->IsJumped());
    Run(0.3f);
    EXPECT_GT(player->GetTransform().GetPosition().y, 1.0f);
}

TEST_F(ControllerJumpTest, EveryPhysicsStepOfAFrameHandsOverTheVelocityAndReportsTheMove) {
    Floor();
    auto* rigid = MakePlayer<FPRigidbodyController>();
    Stick(0, 0.6f);
    // Walks for a while before Watch is called, so these frames are not counted as moves.
    engine.RunFrames(30);
    Watch(*rigid);
    engine.StepWithFixedSteps(3);
    EXPECT_EQ(moves, 3);
    moves = 0;
    engine.StepWithoutFixedStep();
    EXPECT_EQ(moves, 0); // no step, no move
}

TEST_F(ControllerJumpTest, JumpRulesDecideWhichPressesJump) {
    struct Case {
        const char* name;
        bool jumpInAir;
        bool crouched;
        // Runs parallel to `accepted`: both are indexed by the same press and must have the same
        // length.
        std::vector<float> pressesAfterSeconds; ///< seconds after the previous press (the first from standing)
        std::vector<bool> accepted;
    };
    // The waits add up from press to press. In the double jump row the presses come at about 0,
    // 0.25 and 0.35 s, all during the same flight.
    const std::vector<Case> cases = {
        {"ground jump", false, false, {0.0f}, {true}},
        {"no second jump in the air", false, false, {0.0f, 0.25f}, {true, false}},
        {"double jump, third refused", true, false, {0.0f, 0.25f, 0.1f}, {true, true, false}},
        {"crouched does nothing", false, true, {0.0f}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* floor = Floor();
        auto* player = MakePlayer<FPRigidbodyController>({0, 0, 0}, [&](FPRigidbodyController& p) {
            p.jumpInAir = c.jumpInAir;
            // Makes the crouch complete at once, so the crouched row does not press in the middle
            // of a transition.
            p.crouchDuration = 0.0f;
        });
        engine.RunFrames(5);
        if (c.crouched) {
            player->Crouch(true);
            engine.RunFrames(2);
        }
        for (std::size_t i = 0; i < c.pressesAfterSeconds.size(); ++i) {
            Run(c.pressesAfterSeconds[i]);
            Tap("Jump");
            // Read before the physics step below, which takes the request and clears it.
            EXPECT_EQ(player->IsJumped(), c.accepted[i]) << "press " << i;
            engine.StepWithFixedSteps(1);
        }
        engine::Object::Destroy(&player->GetGameObject());
        engine::Object::Destroy(floor);
        // Lets the destruction finish, or the next row's player would start inside the old one.
        engine.RunFrames(1);
    }
}

TEST_F(ControllerJumpTest, WalkingOffAnEdgeLeavesAGracePeriodForOneJump) {
    struct Case {
        const char* name;
        // Counted from the frame in which the ground is lost. The two rows place the end of the
        // grace somewhere between 0.1 s and 0.6 s.
        float wait;
        bool accepted;
    };
    for (const Case& c : std::vector<Case>{{"within the grace", 0.1f, true}, {"after it", 0.6f, false}}) {
        SCOPED_TRACE(c.name);
        GameObject* ledge = Box("Ledge", {0, 9.5f, 0}, {4, 1, 4}); // top at 10 m, edge at z = 2
        auto* player = MakePlayer<FPRigidbodyController>({0, 10, 1.0f});
        engine.RunFrames(3);
        ASSERT_TRUE(player->IsGrounded());
        Stick(0, 0.6f);
        // Walks the last metre to the edge, with a limit of 120 frames so that a player who stays
        // on the ledge fails the test and does not hang it.
        ASSERT_TRUE(engine.RunUntil([&] { return !player->IsGrounded(); }, 120));
        Stick(0, 0);
        Run(c.wait);
        Tap("Jump");
        EXPECT_EQ(player->IsJumped(), c.accepted);
        // Takes the first request, so a true IsJumped after the second press could not be a
        // leftover.
        engine.StepWithFixedSteps(1);
        if (c.accepted) {
            // The grace gives one jump: a second press in the same window is refused.
            engine.StepWithoutFixedStep();
            Tap("Jump");
            EXPECT_FALSE(player->IsJumped());
        }
        engine::Object::Destroy(&player->GetGameObject());
        engine::Object::Destroy(ledge);
        engine.RunFrames(1);
    }
}

TEST_F(ControllerJumpTest, ACeilingStopsTheRiseAndSendsTheBodyDownAtTheStickForce) {
    Floor();
    Box("Ceiling", {0, 2.6f, 0}, {10, 0.2f, 10}); // underside at 2.5 m
    auto* player = MakePlayer<FPRigidbodyController>();
    // Moving forward gives the jump a horizontal part, so the zero x and z checked below mean that
    // it was removed.
    Stick(0, 0.6f);
    engine.RunFrames(10);
    Tap("Jump");
    ASSERT_TRUE(engine.RunUntil([&] { return player->HasRoofObstacle(); }, 60));
    engine.StepWithoutFixedStep();
    // The body may already have landed by this frame, and the values below hold while it is still
    // in the air.
    if (!player->IsGrounded()) {
        EXPECT_FLOAT_EQ(player->GetMoveVector().x, 0.0f);
        EXPECT_FLOAT_EQ(player->GetMoveVector().z, 0.0f);
        // The stick force as a literal, so a different default in the controller needs a different
        // number here.
        EXPECT_FLOAT_EQ(player->GetMoveVector().y, -1.1f);
    }
    Run(0.1f);
    EXPECT_LT(player->GetVelocity().y, 0.0f); // on its way down
    // Feet plus full height give the top of the head. The limit is the middle of the ceiling slab,
    // 0.1 m above its underside.
    EXPECT_LT(player->GetTransform().GetPosition().y + kHeight, 2.6f);
}

TEST_F(ControllerJumpTest, CrouchingMovesTheCapsuleAndTheCameraToTheCrouchedHeights) {
    struct Case {
        const char* name;
        bool character;
        float duration;
        // Half a second at 60 frames per second is 30 frames, plus one to arrive. The snapping
        // rows need a single frame.
        int framesToTarget; ///< frames after which the targets are reached
    };
    const std::vector<Case> cases = {
        {"rigid body, half a second", false, 0.5f, 31},
        {"character controller, half a second", true, 0.5f, 31},
        {"zero duration snaps", false, 0.0f, 1},
        {"negative duration snaps", true, -1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* floor = Floor();
        FPControllerCore* player = nullptr;
        const auto setup = [&](FPControllerCore& p) { p.crouchDuration = c.duration; };
        float skin = 0.0f;
        if (c.character) {
            player = MakePlayer<FPCharacterController>({0, 0, 0}, setup);
            // The character controller's capsule centre is expected 0.03 m higher than the rigid
            // body's, both standing and crouched.
            skin = 0.03f;
        } else {
            player = MakePlayer<FPRigidbodyController>({0, 0, 0}, setup);
        }
        engine.RunFrames(2);
        // The two controllers keep their capsule in different components. The static_cast holds
        // because the loop makes just these two types.
        const auto height = [&] {
            if (auto* r = dynamic_cast<FPRigidbodyController*>(player)) return r->PlayerCollider()->height;
            return static_cast<FPCharacterController*>(player)->GetCharacterController()->height;
        };
        const auto centerY = [&] {
            if (auto* r = dynamic_cast<FPRigidbodyController*>(player)) return r->PlayerCollider()->center.y;
            return static_cast<FPCharacterController*>(player)->GetCharacterController()->center.y;
        };
        EXPECT_FLOAT_EQ(centerY(), kHeight / 2 + skin);
        player->Crouch(true);
        EXPECT_TRUE(player->IsCrouched());
        if (c.framesToTarget > 1) {
            // Integer division gives 31 / 6 = 5 frames, early enough that the height must still be
            // above the target. A duration that was ignored would fail here.
            engine.RunFrames(c.framesToTarget / 6);
            EXPECT_GT(height(), kHeight * 0.6f + 0.01f);
        }
        // Added to the frames above, this runs past the end of the transition, so it also shows
        // that the height stops at the target.
        engine.RunFrames(c.framesToTarget);
        EXPECT_NEAR(height(), kHeight * 0.6f, 1e-4f);
        // The centre falls by half of what the height loses, which keeps the capsule's bottom, and
        // so the feet, where they were.
        EXPECT_NEAR(centerY(), kHeight * 0.6f / 2 + skin, 1e-4f);
        // The camera drops by 0.4 of the height, exactly as far as the top of the capsule.
        EXPECT_NEAR(hingeTransform->GetLocalPosition().y, kCameraHeight - kHeight * 0.4f, 1e-4f);
        player->Crouch(false);
        engine.RunFrames(c.framesToTarget + 1);
        EXPECT_NEAR(height(), kHeight, 1e-4f);
        EXPECT_NEAR(centerY(), kHeight / 2 + skin, 1e-4f);
        EXPECT_NEAR(hingeTransform->GetLocalPosition().y, kCameraHeight, 1e-4f);
        engine::Object::Destroy(&player->GetGameObject());
        engine::Object::Destroy(floor);
        engine.RunFrames(1);
    }
    // Covers all rows together: neither the crouching nor the zero and negative durations may log
    // anything.
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(ControllerJumpTest, SprintingStandsACrouchedControllerUp) {
    Floor();
    auto* player = MakePlayer<FPRigidbodyController>({0, 0, 0}, [](FPRigidbodyController& p) { p.crouchDuration = 0; });
    engine.RunFrames(2);
    Hold("Crouch", true);
    engine.RunFrames(2);
    EXPECT_TRUE(player->IsCrouched());
    // Crouch is still held at this point, so the test shows which of the two wins when both are
    // down.
    Hold("Sprint", true);
    engine.RunFrames(2);
    EXPECT_FALSE(player->IsCrouched());
    Hold("Sprint", false);
    Hold("Crouch", false);
}

} // namespace
} // namespace player_test
