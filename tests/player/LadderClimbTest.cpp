// The character controller's own answers (collider switching, pushing loose bodies) and ladder climbing: the probe
// starts a climb, the climb limits the camera and moves the body up, and it stops near the top or on a jump press.

#include "PlayerTestSupport.h"

#include "player/Locomotion/InteractiveLadder.h"
#include "player/Locomotion/LadderClimbSystem.h"

#include <algorithm>

namespace player_test {
namespace {

class LadderClimbTest : public PlayerTest {
protected:
    /// A 3 m ladder whose face is at z = 3 (facing the player at the origin).
    GameObject* Ladder() {
        GameObject* ladder = Box("Ladder", {0, 1.5f, 3.05f}, {1.0f, 3.0f, 0.1f});
        ladder->AddComponent<InteractiveLadder>();
        return ladder;
    }
    FPCharacterController* Climber() {
        return MakePlayer<FPCharacterController>({0, 0, 0}, [](FPCharacterController& p) {
            // The climber keeps more than its radius from the ladder's face, so its capsule is clear of the ladder
            // when it takes over again.
            p.GetGameObject().AddComponent<LadderClimbSystem>()->ladderClimbLocomotion->offset = 0.5f;
            p.GetGameObject().AddComponent<LadderClimbDriver>();
        });
    }
};

TEST_F(LadderClimbTest, SwitchingTheLocomotionOrTheControllerSwitchesTheCapsulesCollider) {
    Floor();
    auto* player = MakePlayer<FPCharacterController>();
    engine::CharacterController* capsule = player->GetCharacterController();
    player->SetLocomotionType(Controller::LocomotionType::Custom);
    EXPECT_FALSE(capsule->GetEnabled());
    player->SetLocomotionType(Controller::LocomotionType::Movement);
    EXPECT_TRUE(capsule->GetEnabled());
    player->SetEnabled(false);
    EXPECT_FALSE(capsule->GetEnabled());
    EXPECT_FALSE(player->IsEnabled());
    player->SetEnabled(true);
    EXPECT_TRUE(capsule->GetEnabled());
}

TEST_F(LadderClimbTest, WalkingIntoALooseCratePushesItAndStandingOnItDoesNot) {
    Floor();
    GameObject* crate = Box("Crate", {0, 0.5f, 2.0f}, {1, 1, 1});
    auto* body = crate->AddComponent<engine::Rigidbody>();
    body->mass = 0.5f;
    MakePlayer<FPCharacterController>();
    engine.RunFrames(5);
    Stick(0, 0.6f);
    Run(1.0f);
    EXPECT_GT(crate->GetTransform().GetPosition().z, 2.05f);

    GameObject* step = Box("Loose", {10, 0.25f, 0}, {3, 0.5f, 3});
    auto* loose = step->AddComponent<engine::Rigidbody>();
    loose->mass = 5.0f;
    Stick(0, 0);
    auto* rider = MakePlayer<FPCharacterController>({10, 0.5f, 0});
    (void)rider;
    Run(1.0f);
    EXPECT_NEAR(step->GetTransform().GetPosition().x, 10.0f, 1e-3f);
    EXPECT_NEAR(step->GetTransform().GetPosition().z, 0.0f, 1e-3f);
}

TEST_F(LadderClimbTest, WalkingIntoALadderClimbsItAndTheClimbStopsNearTheTop) {
    Floor();
    Ladder();
    auto* player = Climber();
    auto* ladder = player->GetGameObject().GetComponent<LadderClimbSystem>();
    engine::CharacterController* capsule = player->GetCharacterController();
    engine.RunFrames(3);
    Stick(0, 0.6f);
    ASSERT_TRUE(engine.RunUntil([&] { return ladder->IsClimbing(); }, 120));
    EXPECT_EQ(player->GetLocomotionType(), Controller::LocomotionType::Custom);
    EXPECT_FALSE(capsule->GetEnabled());
    EXPECT_EQ(player->cameraControl.GetSensitivity(), Vector2(10, 10));
    EXPECT_EQ(player->cameraControl.GetVerticalRotationLimits(), Vector2(-10, 75));
    // The stored yaw range is around the ladder's facing (looking along its backward direction: 180 degrees).
    EXPECT_NEAR(ladder->GetStoredClampCameraHorizontalRotation().x, 165.0f, 1e-3f);
    EXPECT_NEAR(ladder->GetStoredClampCameraHorizontalRotation().y, 195.0f, 1e-3f);
    float highest = 0.0f;
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            highest = std::max(highest, player->GetTransform().GetPosition().y);
            return !ladder->IsClimbing();
        },
        600));
    EXPECT_GT(highest, 2.4f);
    EXPECT_TRUE(ladder->IsRecentlyClimbed());
    EXPECT_EQ(player->GetLocomotionType(), Controller::LocomotionType::Movement);
    EXPECT_TRUE(capsule->GetEnabled());
    EXPECT_EQ(player->cameraControl.GetSensitivity(), Vector2(175, 175));
    EXPECT_EQ(player->cameraControl.GetVerticalRotationLimits(), Vector2(-90, 90));
    // Let go at the top: it drops back to the floor in front of the ladder.
    Stick(0, 0);
    Run(2.0f);
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_FALSE(ladder->IsClimbing());
}

TEST_F(LadderClimbTest, AJumpPressEndsAClimbAndNoClimbMeansTheClimbIsOver) {
    Floor();
    Ladder();
    auto* player = Climber();
    auto* ladder = player->GetGameObject().GetComponent<LadderClimbSystem>();
    EXPECT_TRUE(ladder->IsJumpDown()); // not climbing
    engine.RunFrames(3);
    Stick(0, 0.6f);
    ASSERT_TRUE(engine.RunUntil([&] { return ladder->IsClimbing(); }, 120));
    Run(0.5f);
    ASSERT_TRUE(ladder->IsClimbing());
    EXPECT_GT(player->GetTransform().GetPosition().y, 0.1f);
    Touch().SetButton("Jump", true);
    engine.RunFrames(1);
    EXPECT_FALSE(ladder->IsClimbing());
    Touch().SetButton("Jump", false);
    // The same press jumps off the ladder (the body left the ground without a jump moments ago); let go and it
    // comes back down to the floor.
    Stick(0, 0);
    Run(2.0f);
    EXPECT_FALSE(ladder->IsClimbing());
    EXPECT_TRUE(ladder->IsRecentlyClimbed());
    EXPECT_TRUE(player->IsGrounded());
}

TEST_F(LadderClimbTest, TheProbeStartsNothingOnAnObjectThatIsNoLadder) {
    Floor();
    Box("Wall", {0, 1.5f, 3.05f}, {1.0f, 3.0f, 0.1f});
    auto* player = Climber();
    auto* ladder = player->GetGameObject().GetComponent<LadderClimbSystem>();
    engine.RunFrames(3);
    Stick(0, 0.6f);
    for (int i = 0; i < 30; ++i) {
        engine.RunFrames(3);
        std::printf("y=%f z=%f rc=%d cl=%d g=%d\n", player->GetTransform().GetPosition().y,
                    player->GetTransform().GetPosition().z, ladder->IsRecentlyClimbed(), ladder->IsClimbing(),
                    player->IsGrounded());
    }
    EXPECT_FALSE(ladder->IsClimbing());
    EXPECT_LT(player->GetTransform().GetPosition().z, 3.0f);
}

} // namespace
} // namespace player_test
