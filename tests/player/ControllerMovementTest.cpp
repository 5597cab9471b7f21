// The shared movement core as both controllers run it: the speed ladder, the sprint directions, the state flags,
// the ground materials, and the differences between the rigid-body and the character-controller pipelines.

#include "PlayerTestSupport.h"

#include "platform/physics/PhysicMaterial.h"

#include <vector>

namespace player_test {
namespace {

// Adds nothing to PlayerTest; it only gives these tests a group name. The first test is a plain
// TEST because the table it checks depends on its arguments alone and needs no running engine.
class ControllerMovementTest : public PlayerTest {};

TEST(AccelerationDirectionTable, DecidesEachCombinationExactly) {
    using D = AccelerationDirection;
    struct Case {
        // Kept as an int and cast at the call, so the table can also hold -1, 7 and 8. The rows
        // for -1 allow even a still stick, while those for 7 and 8 refuse a plain forward one.
        int direction;
        float x, y;
        bool allowed;
    };
    // Pairs of rows pin each boundary. Direction 1 takes (0, 1) but refuses (0.5, 1), so a partial
    // sideways lean is enough to refuse it; direction 5 takes both (0, 1) and (0, -1), yet refuses
    // (1, 1).
    const std::vector<Case> cases = {
        {0, 0, 1, false}, {1, 0, 1, true},   {1, 0.5f, 1, false}, {1, 0, -1, false}, {2, 1, 0, true},
        {2, 1, 1, false}, {2, 0, 1, false},  {3, 1, 1, true},     {3, 0, 1, true},   {3, 1, 0, false},
        {4, 0, -1, true}, {4, 1, -1, false}, {5, 0, -1, true},    {5, 0, 1, true},   {5, 1, 1, false},
        {6, 1, -1, true}, {6, 0, -1, true},  {6, 1, 0, false},    {-1, 0, 0, true},  {-1, 1, -1, true},
        {7, 0, 1, false}, {8, 0, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccelerationAllowed(static_cast<D>(c.direction), c.x, c.y), c.allowed)
            << "direction " << c.direction << " input (" << c.x << ", " << c.y << ")";
}

/// One row of the speed ladder: a controller setting, the stick, the switches held, the target speed and state.
struct SpeedCase {
    // Goes into SCOPED_TRACE, so a failure inside the loop names its row.
    const char* name;
    MovementType type;
    Vector2 stick;
    bool lightWalk, sprintAction, crouch, zoom;
    float speed;
    ControllerState state;
};

// Each row gets a fresh player on a shared floor. The stick and the held switches come first,
// crouch and zoom follow once it has run for two frames, and speed and state are read three frames
// later.
TEST_F(ControllerMovementTest, TheSpeedLadderGivesEachCombinationItsSpeedAndState) {
    using S = ControllerState;
    // The slower speeds are fractions of a base speed: backward is half (7.5 to 3.75, and crouched
    // 3.25 to 1.625), sideways three quarters (7.5 to 5.625). A diagonal is not reduced. A stick
    // of 1 sprints without the sprint switch where 0.6 does not, and the walk type's sprint ends
    // at 7.5, which counts as Running.
    const std::vector<SpeedCase> cases = {
        {"still", MovementType::Run, {0, 0}, false, false, false, false, 0.0f, S::Idle},
        {"run", MovementType::Run, {0, 0.6f}, false, false, false, false, 7.5f, S::Running},
        {"half a stick runs as fast", MovementType::Run, {0, 0.5f}, false, false, false, false, 7.5f, S::Running},
        {"full stick sprints", MovementType::Run, {0, 1}, false, false, false, false, 8.5f, S::Sprinting},
        {"backward", MovementType::Run, {0, -1}, false, false, false, false, 3.75f, S::Running},
        {"sideways", MovementType::Run, {1, 0}, false, false, false, false, 5.625f, S::Running},
        {"diagonal keeps the full speed",
         MovementType::Run,
         {0.7f, 0.7f},
         false,
         false,
         false,
         false,
         7.5f,
         S::Running},
        {"light walk", MovementType::Run, {0, 0.6f}, true, false, false, false, 5.5f, S::Walking},
        {"crouched", MovementType::Run, {0, 0.6f}, false, false, true, false, 3.25f, S::Walking | S::Crouched},
        {"crouched backward", MovementType::Run, {0, -1}, false, false, true, false, 1.625f, S::Walking | S::Crouched},
        {"zoomed", MovementType::Run, {0, 0.6f}, false, false, false, true, 4.0f, S::Walking | S::Zooming},
        {"zoomed full stick does not sprint",
         MovementType::Run,
         {0, 1},
         false,
         false,
         false,
         true,
         4.0f,
         S::Walking | S::Zooming},
        // The crouched zoom speed is on no walking list: neither Walking nor Running is set.
        {"zoomed and crouched", MovementType::Run, {0, 0.6f}, false, false, true, true, 2.5f, S::Crouched | S::Zooming},
        {"sprint sideways is refused by Forward",
         MovementType::Run,
         {1, 0},
         false,
         true,
         false,
         false,
         5.625f,
         S::Running},
        {"walk type", MovementType::Walk, {0, 0.6f}, false, false, false, false, 5.5f, S::Walking},
        {"walk type sprints to the run speed",
         MovementType::Walk,
         {0, 1},
         false,
         false,
         false,
         false,
         7.5f,
         S::Running},
    };
    Floor();
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* player = MakePlayer<FPRigidbodyController>({0, 0, 0}, [&](FPRigidbodyController& p) {
            p.movementType = c.type;
            // With no crouch duration there is no transition to wait out, so the three frames
            // after Crouch are enough to read the final speed.
            p.crouchDuration = 0.0f;
        });
        Stick(c.stick.x, c.stick.y);
        if (c.lightWalk) Hold("Light Walk", true);
        if (c.sprintAction) Hold("Sprint", true);
        engine.RunFrames(2);
        if (c.crouch) player->Crouch(true);
        if (c.zoom) player->cameraControl.ZoomIn();
        engine.RunFrames(3);
        EXPECT_FLOAT_EQ(player->GetSpeed(), c.speed);
        // Compares the complete set of flags, so an extra flag fails a row as surely as a missing
        // one. The casts make a mismatch print as numbers.
        EXPECT_EQ(static_cast<int>(player->GetState()), static_cast<int>(c.state));
        // Stick and switches belong to the fixture and not to the player, so they outlive it. Left
        // held, the sprint switch of one row would carry over into the next.
        Hold("Light Walk", false);
        Hold("Sprint", false);
        Stick(0, 0);
        engine::Object::Destroy(&player->GetGameObject());
        // Gives the destruction a frame to finish, because the next player is created at the same
        // spot.
        engine.RunFrames(1);
    }
    // Checked once after the loop, so a log entry from any row fails the test.
    EXPECT_EQ(log.Count(), 0u);
}

// Zooming while moving gives Walking | Zooming. Asking CompareState for Walking alone is therefore
// false, while HasState needs just one shared flag; Running | InAir shares none.
TEST_F(ControllerMovementTest, CompareStateIsExactWhileHasStateSharesAFlag) {
    Floor();
    auto* player = MakePlayer<FPRigidbodyController>();
    Stick(0, 0.6f);
    player->cameraControl.ZoomIn();
    engine.RunFrames(3);
    EXPECT_FALSE(player->CompareState(ControllerState::Walking));
    EXPECT_TRUE(player->CompareState(ControllerState::Walking | ControllerState::Zooming));
    EXPECT_TRUE(player->HasState(ControllerState::Walking));
    EXPECT_FALSE(player->HasState(ControllerState::Running | ControllerState::InAir));
}

// One player passes through three situations in turn: standing, moving and jumping. Each check
// follows a few frames later, so that the controller has had time to swap the material.
TEST_F(ControllerMovementTest, TheGroundPicksTheCapsulesFrictionMaterial) {
    Floor();
    auto* player = MakePlayer<FPRigidbodyController>();
    engine.RunFrames(3);
    ASSERT_NE(player->GetCurrentMaterial(), nullptr);
    EXPECT_EQ(player->GetCurrentMaterial()->GetName(), "MaxFrictionPhysics"); // standing still does not slide
    EXPECT_FLOAT_EQ(player->GetCurrentMaterial()->staticFriction, 1.0f);
    Stick(0, 0.6f);
    engine.RunFrames(2);
    EXPECT_EQ(player->GetCurrentMaterial()->GetName(), "FrictionPhysics");
    EXPECT_FLOAT_EQ(player->GetCurrentMaterial()->dynamicFriction, 0.25f);
    EXPECT_EQ(player->GetCurrentMaterial()->frictionCombine, engine::PhysicMaterialCombine::Multiply);
    Tap("Jump");
    // Kept short so that the check falls within the jump; after a landing the ground materials
    // would apply again.
    engine.RunFrames(2);
    EXPECT_EQ(player->GetCurrentMaterial()->GetName(), "SlippyPhysics");
    EXPECT_FLOAT_EQ(player->GetCurrentMaterial()->dynamicFriction, 0.0f);
}

// Easing the stick to 0.6 ends the sprint within one frame. Letting go completely works
// differently: the flag goes when the state reaches Idle, which is why three frames run before
// that check.
TEST_F(ControllerMovementTest, ReleasingAFullStickKeepsSprintUntilTheStateSeesTheBodyStop) {
    Floor();
    auto* player = MakePlayer<FPRigidbodyController>();
    Stick(0, 1.0f);
    engine.RunFrames(3);
    EXPECT_TRUE(player->IsSprint());
    Stick(0, 0.6f);
    engine.RunFrames(1);
    EXPECT_FALSE(player->IsSprint()); // eased back: walking pace again
    Stick(0, 1.0f);
    engine.RunFrames(1);
    Stick(0, 0.0f);
    engine.RunFrames(3);
    EXPECT_FALSE(player->IsSprint()); // Idle cleared it
    EXPECT_TRUE(player->CompareState(ControllerState::Idle));
}

// The counterpart of the rigid-body test above: here the player reaches Idle with the sprint flag
// still set. Code shared by both controllers must not take Idle to mean that sprint is off.
TEST_F(ControllerMovementTest, TheCharacterControllerKeepsSprintWhenItStops) {
    Floor();
    auto* player = MakePlayer<FPCharacterController>();
    engine.RunFrames(5);
    Hold("Sprint", true);
    Stick(0, 1.0f);
    engine.RunFrames(5);
    EXPECT_TRUE(player->HasState(ControllerState::Sprinting));
    Hold("Sprint", false);
    // The release and the second press each get a frame without a physics step, so only per-frame
    // code sees them. The stick is let go after that, with the sprint key still down.
    engine.StepWithoutFixedStep();
    Hold("Sprint", true);
    engine.StepWithoutFixedStep();
    Stick(0, 0);
    engine.RunFrames(3);
    EXPECT_TRUE(player->CompareState(ControllerState::Idle));
    EXPECT_TRUE(player->IsSprint());
}

TEST_F(ControllerMovementTest, TheCharacterControllerReadsTheSidewaysAxisUnderItsOwnSpelling) {
    Floor();
    auto* player = MakePlayer<FPCharacterController>();
    engine.RunFrames(3);
    // The string has to match the name the controller asks for, letter by letter, so it must not
    // be tidied here on its own. The speed below is the ladder's sideways one, 7.5 * 0.75 = 5.625.
    Touch().SetAxis("Hozrizontal", 1.0f); // this axis alone: the rigid body's "Horizontal" stays 0
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(player->GetHorizontalInput(), 1.0f);
    EXPECT_FLOAT_EQ(player->GetSpeed(), 7.5f * 0.75f);
}

TEST_F(ControllerMovementTest, KeyboardAndTouchBothDriveTheMovementInput) {
    Floor();
    auto* player = MakePlayer<FPRigidbodyController>();
    engine.RunFrames(2);
    receiver->GetMovementVerticalAction().SetSimulatedValue(-1.0f); // the keyboard's S through the action
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(player->GetVerticalInput(), -1.0f);
    // The simulated key has to be cleared before the stick is used, or its -1 would still be there
    // beside the touch value.
    receiver->GetMovementVerticalAction().ClearSimulatedValue();
    Stick(0.0f, 0.6f);
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(player->GetVerticalInput(), 1.0f); // normalised once the pipeline ran
}

// Walking: the move vector reaches the ladder's speed on the ground.
TEST_F(ControllerMovementTest, BothControllersWalkAtTheSpeedOfTheLadder) {
    Floor();
    // The two players stand 10 m apart, so they share one floor and one stretch of time without
    // touching each other.
    auto* rigid = MakePlayer<FPRigidbodyController>({-5, 0, 0});
    auto* character = MakePlayer<FPCharacterController>({5, 0, 0});
    engine.RunFrames(5);
    Stick(0, 0.6f);
    Run(2.0f);
    // The body is handed 7.5 m/s each step; the floor's friction takes a little of it within the step.
    EXPECT_NEAR(rigid->GetMoveVector().z, 7.5f, 1e-3f);
    EXPECT_NEAR(rigid->GetVelocity().z, 7.5f, 0.3f);
    EXPECT_NEAR(character->GetVelocity().z, 7.5f, 0.1f);
    // Two seconds at 7.5 m/s make 15 m; asking for 10 leaves room for settling and speeding up.
    EXPECT_GT(rigid->GetTransform().GetPosition().z, 10.0f);
    EXPECT_GT(character->GetTransform().GetPosition().z, 10.0f);
    EXPECT_NEAR(rigid->GetTransform().GetPosition().y, 0.0f, 0.05f);
    EXPECT_NEAR(character->GetTransform().GetPosition().y, 0.0f, 0.1f);
}

} // namespace
} // namespace player_test

namespace player_test {
namespace {

TEST_F(ControllerMovementTest, TheStatisticsReadoutIsTheControllersOwnNumbers) {
    Floor();
    FPRigidbodyController* player = MakePlayer<FPRigidbodyController>();
    Stick(0.0f, 1.0f);
    Run(1.0f);
    // No frame runs between taking the readout and calling the getters, so the values can be
    // compared exactly.
    const VeloranFPSRuntime::GameContract::ControllerReadout r = player->GetControllerReadout();
    EXPECT_FLOAT_EQ(r.speed, player->GetSpeed());
    EXPECT_EQ(r.input, player->GetMovementInput());
    EXPECT_EQ(r.velocity, player->GetVelocity());
    EXPECT_EQ(r.state, Controller::StateName(player->GetState()));
    EXPECT_TRUE(r.grounded);
    EXPECT_TRUE(r.moving);
    EXPECT_FALSE(r.crouched);

    // A single flag reads as its name, several as their names joined, none as the value named for it.
    EXPECT_EQ(Controller::StateName(ControllerState::Walking), "Walking");
    EXPECT_EQ(Controller::StateName(ControllerState::Walking | ControllerState::Crouched), "Walking, Crouched");
    EXPECT_EQ(Controller::StateName(ControllerState::Disabled), "Disabled");
    // 1 << 20 is 1048576, a bit with no name, so the number itself is returned as text.
    EXPECT_EQ(Controller::StateName(static_cast<ControllerState>(1 << 20)), "1048576");
}

} // namespace
} // namespace player_test
