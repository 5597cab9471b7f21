// Rigid bodies: gravity, the force modes, explosions, constraints, kinematic motion, teleports, sleeping,
// interpolation, continuous detection, mass properties and deterministic replays.

#include "tests/platform/physics/PhysicsFixture.h"

#include "platform/math/Random.h"

#include <cstdint>
#include <cstring>

namespace engine::test {
namespace {

// It adds nothing to the fixture but the suite name. GoogleTest builds a new fixture object for
// every TEST_F, so bodies from one test do not reach the next. Within a test they stay until
// destroyed, which is why the looping tests clean up or start a new engine.
class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallsFreelyAndWritesItsPoseBack) {
    Rigidbody* ball = Ball("Ball", {0.0f, 20.0f, 0.0f}, 0.5f);
    Steps(50); // one second
    const float t = 50 * Dt();
    EXPECT_NEAR(ball->GetVelocity().y, -9.81f * t, 0.01f);
    // The tolerance covers the step-by-step integration. Updating velocity before position, the
    // fall is 9.81 * 0.02² * (1 + 2 + ... + 50), about 5.00 m, while the smooth formula gives
    // 4.905 m.
    EXPECT_NEAR(ball->GetPosition().y, 20.0f - 0.5f * 9.81f * t * t, 0.2f);
    EXPECT_EQ(ball->GetTransform().GetPosition(), ball->GetPosition());

    // Gravity is switched off and the speed cleared, so ten steps must leave the ball at rest. The
    // weaker gravity set next can then be read directly: one second at 1 m/s² from zero gives -1
    // m/s.
    ball->useGravity = false;
    ball->SetVelocity(Vector3::Zero());
    Steps(10);
    EXPECT_NEAR(ball->GetVelocity().y, 0.0f, 1e-5f);
    Physics::SetGravity({0.0f, -1.0f, 0.0f});
    ball->useGravity = true;
    Steps(50);
    EXPECT_NEAR(ball->GetVelocity().y, -1.0f, 0.01f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirUnits) {
    // Force and Impulse divide by the mass, while Force and Acceleration are scaled by the step.
    // With 10 on 2 kg and a step of 0.02 s the four results are 0.1, 0.2, 5 and 10 m/s, all
    // different, so a mix-up of two modes shows.
    struct Case {
        ForceMode mode;
        float expected; // m/s after one step, for 10 along x on 2 kg
    };
    // The step length is read from the fixture, because the first two expected speeds depend on
    // it.
    const float dt = Dt();
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * dt},
        {ForceMode::Acceleration, 10.0f * dt},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = Crate("Crate", {0.0f, 10.0f, 0.0f}, Vector3::One(), 2.0f);
        rb->useGravity = false;
        rb->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->GetVelocity().x, c.expected, 1e-4f);
        // No force is added before this second step, so a force that was not cleared after the
        // first would double the speed in the Force and Acceleration cases.
        Steps(1);
        EXPECT_NEAR(rb->GetVelocity().x, c.expected, 1e-4f) << "a force lasts one step";
        // The next crate appears at the same spot, so this one is destroyed and a step is run
        // first. Two overlapping crates would push each other apart and spoil the measured speed.
        Object::Destroy(&rb->GetGameObject());
        Steps(1);
    }
    Rigidbody* rb = Crate("Turned", {0.0f, 10.0f, 0.0f});
    rb->useGravity = false;
    // The turn must count at once: the relative push that follows uses this rotation, and the
    // velocity is checked without a step in between.
    rb->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    rb->AddRelativeForce(Vector3::Forward(), ForceMode::VelocityChange);
    EXPECT_NEAR((rb->GetVelocity() - Vector3::Right()).Magnitude(), 0.0f, 1e-4f) << "local +Z is world +X";
}

TEST_F(RigidbodyTest, TorqueModesAndPointForces) {
    Rigidbody* rb = Ball("Ball", {0.0f, 10.0f, 0.0f}, 0.5f, 2.0f);
    rb->useGravity = false;
    rb->angularDrag = 0.0f;
    // A solid sphere's inertia is 2/5 m r² = 0.2.
    rb->AddTorque({0.0f, 1.0f, 0.0f}, ForceMode::Impulse);
    // An angular impulse is divided by the inertia, so 1 / 0.2 gives 5 rad/s, and it is readable
    // before any step runs.
    EXPECT_NEAR(rb->GetAngularVelocity().y, 1.0f / 0.2f, 1e-3f);
    rb->SetAngularVelocity(Vector3::Zero());
    rb->AddTorque({0.0f, 3.0f, 0.0f}, ForceMode::VelocityChange);
    // VelocityChange skips the inertia: the 3 goes straight into the spin instead of becoming 3 /
    // 0.2 = 15.
    EXPECT_NEAR(rb->GetAngularVelocity().y, 3.0f, 1e-3f);
    // Clearing the spin again leaves the rim push below as the only source of rotation.
    rb->SetAngularVelocity(Vector3::Zero());

    // A push at the rim moves it and spins it; the point's velocity is the sum of both.
    rb->AddForceAtPosition({0.0f, 0.0f, 2.0f}, {0.5f, 10.0f, 0.0f}, ForceMode::Impulse);
    // The linear part does not depend on where the push lands: 2 / 2 kg = 1 m/s.
    EXPECT_NEAR(rb->GetVelocity().z, 1.0f, 1e-4f);
    const Vector3 spin = rb->GetAngularVelocity();
    // The arm is 0.5 m and the impulse 2, so the angular impulse is 1, and divided by the inertia
    // 0.2 that is 5 rad/s.
    EXPECT_NEAR(spin.Magnitude(), 0.5f * 2.0f / 0.2f, 1e-3f);
    const Vector3 rim{0.5f, 10.0f, 0.0f};
    // The turning part is measured from the centre of mass, not from the world origin. Here it
    // adds 5 * 0.5 = 2.5 m/s along z to the 1 m/s of the body, so the rim moves at 3.5 m/s.
    const Vector3 expected = rb->GetVelocity() + Vector3::Cross(spin, rim - rb->GetWorldCenterOfMass());
    EXPECT_NEAR((rb->GetPointVelocity(rim) - expected).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ExplosionFallsOffLinearlyToTheRadius) {
    // Balls of radius 0.5 whose nearest points are 1, 3 and 6 m from the blast.
    Rigidbody* near = Ball("Near", {1.5f, 10.0f, 0.0f}, 0.5f);
    Rigidbody* mid = Ball("Mid", {-3.5f, 10.0f, 0.0f}, 0.5f);
    Rigidbody* far = Ball("Far", {0.0f, 10.0f, 6.5f}, 0.5f);
    // The three balls lie in different directions from the blast, so none touches or shields
    // another, and their speeds are read before any step moves them.
    for (Rigidbody* rb : {near, mid, far}) {
        rb->useGravity = false;
        rb->AddExplosionForce(10.0f, {0.0f, 10.0f, 0.0f}, 5.0f, 0.0f, ForceMode::Impulse);
    }
    const float a = near->GetVelocity().Magnitude();
    const float b = mid->GetVelocity().Magnitude();
    // The falloff uses the distance to the nearest point of the ball, not to its centre: 1 m of 5
    // gives 10 * 0.8 = 8, where the centre distance of 1.5 m would give 7. The middle ball gets 10
    // * 0.4 = 4.
    EXPECT_NEAR(a, 10.0f * (1.0f - 1.0f / 5.0f), 1e-3f);
    EXPECT_NEAR(b, 10.0f * (1.0f - 3.0f / 5.0f), 1e-3f);
    EXPECT_NEAR(a / b, 2.0f, 1e-3f);
    EXPECT_EQ(far->GetVelocity(), Vector3::Zero()) << "beyond the radius";
    EXPECT_GT(near->GetVelocity().x, 0.0f);
    EXPECT_LT(mid->GetVelocity().x, 0.0f);

    // The upwards modifier lowers the apparent centre: the push gains lift.
    Rigidbody* lifted = Ball("Lifted", {20.0f, 10.0f, 1.5f}, 0.5f);
    lifted->useGravity = false;
    lifted->AddExplosionForce(10.0f, {20.0f, 10.0f, 0.0f}, 5.0f, 1.0f, ForceMode::Impulse);
    const Vector3 v = lifted->GetVelocity();
    // With the centre 1 m lower, the direction to the ball's centre is (0, 1, 1.5), so the lift is
    // about 0.67 of the sideways speed. Without the modifier it would be zero.
    EXPECT_GT(v.y, 0.5f * v.z);
    EXPECT_NEAR(v.Magnitude(), 8.0f, 1e-3f) << "the size still follows the true distance";
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    // Each row pairs a setting with the velocity and spin left over from a push of 1 on all three
    // axes. The row with RC::None shows that freezeRotation alone stops all spin while leaving the
    // motion free.
    struct Case {
        RigidbodyConstraints constraints;
        bool freezeRotation;
        Vector3 velocity;
        Vector3 spin;
    };
    using RC = RigidbodyConstraints;
    const Case cases[] = {
        {RC::FreezePositionX, false, {0, 1, 1}, {1, 1, 1}},
        {RC::FreezePositionY | RC::FreezePositionZ, false, {1, 0, 0}, {1, 1, 1}},
        {RC::FreezeRotationY, false, {1, 1, 1}, {1, 0, 1}},
        {RC::None, true, {1, 1, 1}, {0, 0, 0}},
        {RC::FreezeAll, false, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.constraints));
        Rigidbody* rb = Ball("Ball", {0.0f, 10.0f, 0.0f}, 0.5f);
        rb->useGravity = false;
        // With angular drag the free axes would slow down over the five steps and miss the
        // expected value of 1.
        rb->angularDrag = 0.0f;
        rb->constraints = c.constraints;
        rb->freezeRotation = c.freezeRotation;
        const Vector3 start = rb->GetPosition();
        rb->AddForce({1.0f, 1.0f, 1.0f}, ForceMode::VelocityChange);
        rb->AddTorque({1.0f, 1.0f, 1.0f}, ForceMode::VelocityChange);
        Steps(5);
        EXPECT_NEAR((rb->GetVelocity() - c.velocity).Magnitude(), 0.0f, 1e-4f);
        EXPECT_NEAR((rb->GetAngularVelocity() - c.spin).Magnitude(), 0.0f, 1e-4f);
        const Vector3 moved = rb->GetPosition() - start;
        // Velocity alone could read zero after the body had already slipped, so the position is
        // checked as well. Only the frozen axes are compared, since the free ones have moved.
        for (int axis = 0; axis < 3; ++axis) {
            if (c.velocity[axis] == 0.0f) {
                EXPECT_NEAR(moved[axis], 0.0f, 1e-5f);
            }
        }
        Object::Destroy(&rb->GetGameObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, KinematicBodyPushesAndIsNotPushed) {
    Floor();
    GameObject* pusherObject = Box("Pusher", {-2.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 3.0f});
    auto* pusher = pusherObject->AddComponent<Rigidbody>();
    pusher->isKinematic = true;
    Rigidbody* crate = Crate("Crate", {0.0f, 0.5f, 0.0f});
    // The crate rests on the floor for a few steps before the pusher reaches it. The gap between
    // their faces is 1 m, which the pusher covers in 25 steps.
    Steps(5);
    for (int i = 0; i < 60; ++i) {
        // Each call asks for 2 * 0.02 = 0.04 m from the current pose, so the target has to be
        // renewed before every step. Sixty steps cover 2.4 m, from -2 to 0.4.
        pusher->MovePosition(pusher->GetPosition() + Vector3(2.0f * Dt(), 0.0f, 0.0f));
        Steps(1);
    }
    EXPECT_NEAR(pusher->GetPosition().x, 0.4f, 1e-3f) << "exactly where it was sent";
    EXPECT_NEAR(pusher->GetPosition().y, 0.5f, 1e-4f);
    // The pusher's front face ends at 0.9, so a 1 m crate in front of it must have its centre near
    // 1.4 or beyond.
    EXPECT_GT(crate->GetPosition().x, 1.0f) << "the crate was pushed ahead";
    // A kinematic body's velocity comes from its movement: 0.04 m in 0.02 s is 2 m/s.
    EXPECT_EQ(pusher->GetVelocity(), Vector3(2.0f, 0.0f, 0.0f));

    // Moving the Transform of a kinematic body sweeps it there the same way.
    pusherObject->GetTransform().SetPosition({0.4f, 3.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(pusher->GetPosition().y, 3.0f, 1e-4f);

    // Turning: at the next step, with the matching spin (90 degrees in one step).
    pusher->MoveRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // MoveRotation only records the target, so the old rotation is still reported until the step
    // runs.
    EXPECT_EQ(pusher->GetRotation(), Quaternion::Identity());
    Steps(1);
    EXPECT_EQ(pusher->GetRotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // A quarter turn is 1.5708 rad, and in 0.02 s that makes about 78.5 rad/s.
    EXPECT_NEAR(pusher->GetAngularVelocity().y, 90.0f * Mathf::Deg2Rad / Dt(), 0.01f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsADynamicBody) {
    Rigidbody* rb = Ball("Ball", {0.0f, 10.0f, 0.0f}, 0.5f);
    Steps(10);
    const float speed = rb->GetVelocity().y;
    rb->GetTransform().SetPosition({5.0f, 50.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(rb->GetPosition().x, 5.0f, 1e-4f);
    // Gravity is added to the velocity before the position moves. After ten steps the speed is
    // about -1.96 m/s, the eleventh makes it -2.16, and the ball ends about 0.043 m below 50.
    EXPECT_NEAR(rb->GetPosition().y, 50.0f + (speed - 9.81f * Dt()) * Dt(), 1e-3f) << "keeps its velocity";

    // The two ways to place a dynamic body differ in timing: MovePosition waits for the next step,
    // while SetPosition shows in the Transform immediately.
    rb->MovePosition({-5.0f, 40.0f, 0.0f});
    EXPECT_NEAR(rb->GetPosition().x, 5.0f, 1e-4f) << "placed at the next step";
    Steps(1);
    EXPECT_NEAR(rb->GetPosition().x, -5.0f, 1e-4f);
    rb->SetPosition({1.0f, 30.0f, 0.0f});
    EXPECT_EQ(rb->GetTransform().GetPosition(), Vector3(1.0f, 30.0f, 0.0f)) << "placed at once";
}

TEST_F(RigidbodyTest, ANestedBodyKeepsItsOwnPoseWhicheverJoinedFirst) {
    // A weightless child body under a falling parent body: the child's pose is its own simulation's, not where the
    // parent's write-back carries its Transform, in whichever order the two bodies joined the world.
    for (const bool childFirst : {false, true}) {
        SCOPED_TRACE(childFirst ? "child joined first" : "parent joined first");
        // Each order runs in its own engine, so the bodies of the first pass are not there to
        // collide with those of the second. The loop steps this engine directly.
        Engine fresh(EngineConfig{true, 1.0f / 60.0f, 1});
        Floor();
        GameObject* parent = GameObject::Create("Parent");
        parent->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
        parent->AddComponent<SphereCollider>()->radius = 0.25f;
        GameObject* child = GameObject::Create("Child");
        child->GetTransform().SetParent(&parent->GetTransform(), false);
        child->GetTransform().SetLocalPosition({3.0f, 0.0f, 0.0f});
        child->AddComponent<SphereCollider>()->radius = 0.25f;
        // Adding the Rigidbody is what joins a body to the world, so only the moment of this call
        // differs between the two passes.
        Rigidbody* childBody = childFirst ? child->AddComponent<Rigidbody>() : nullptr;
        Rigidbody* parentBody = parent->AddComponent<Rigidbody>();
        if (!childFirst) childBody = child->AddComponent<Rigidbody>();
        // Without gravity the child has no reason to move, so any change in its height comes from
        // the parent's Transform.
        childBody->useGravity = false;
        for (int i = 0; i < 60; ++i)
            fresh.StepWithFixedSteps(1);
        EXPECT_NEAR(parentBody->GetPosition().y, 0.25f, 0.02f) << "the parent fell to the floor";
        EXPECT_NEAR(childBody->GetPosition().y, 3.0f, 1e-4f) << "the child floats where it was";
        // The parent drops by 2.75 m. If its write-back moved the child's Transform after the
        // child's own pose was written, the Transform would read about 0.25 while the body still
        // reads 3.
        EXPECT_EQ(childBody->GetTransform().GetPosition(), childBody->GetPosition());
    }
}

TEST_F(RigidbodyTest, SettlesAsleepAndWakes) {
    Floor();
    Rigidbody* crate = Crate("Crate", {0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(crate->IsSleeping());
    // Four seconds leave time for the half-metre drop, the settling and the spell of rest needed
    // before the crate falls asleep.
    Steps(200);
    EXPECT_TRUE(crate->IsSleeping());
    EXPECT_NEAR(crate->GetPosition().y, 0.5f, 0.01f);
    crate->WakeUp();
    EXPECT_FALSE(crate->IsSleeping());
    crate->Sleep();
    EXPECT_TRUE(crate->IsSleeping());
    crate->AddForce({0.0f, 100.0f, 0.0f}, ForceMode::Impulse);
    EXPECT_FALSE(crate->IsSleeping()) << "a force wakes it";
    Steps(1);
    // Rising more than 0.1 m in a single 0.02 s step takes over 5 m/s, so the impulse given to the
    // sleeping crate must have been kept and not lost on waking.
    EXPECT_GT(crate->GetPosition().y, 0.6f);
}

TEST_F(RigidbodyTest, InterpolationBlendsTheLastTwoStepsByTheLeftoverTime) {
    Rigidbody* rb = Ball("Ball", {0.0f, 10.0f, 0.0f}, 0.5f);
    rb->useGravity = false;
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    rb->SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(3);
    const float before = rb->GetPosition().x;
    // A frame of one and a half fixed steps: one step runs, half a step is left over.
    engine.Step(Dt() * 1.5f);
    const float after = rb->GetPosition().x;
    EXPECT_NEAR(after - before, Dt(), 1e-5f);
    // The leftover is read from the engine's clock instead of assumed to be exactly a half. The
    // expected x is then about 0.06 + 0.02 * 0.5 = 0.07, between the last two steps.
    const double left = engine.GetTime().fixedAccumulator / Dt();
    EXPECT_NEAR(rb->GetInterpolatedPosition().x, before + (after - before) * static_cast<float>(left), 1e-5f);
    // This guards the check above: with almost nothing left over, a body that merely returned its
    // previous pose would pass too.
    EXPECT_GT(left, 0.4);
    rb->interpolation = RigidbodyInterpolation::None;
    EXPECT_EQ(rb->GetInterpolatedPosition(), rb->GetPosition());
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    struct Case {
        CollisionDetectionMode mode;
        bool passes;
    };
    const Case cases[] = {{CollisionDetectionMode::Discrete, true}, {CollisionDetectionMode::Continuous, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Engine fresh(EngineConfig{true, 1.0f / 60.0f, 1});
        Box("Wall", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 0.1f});
        Rigidbody* bullet = Ball("Bullet", Vector3::Zero(), 0.05f, 0.01f);
        bullet->useGravity = false;
        bullet->collisionDetectionMode = c.mode;
        // In discrete mode the bullet is only tested at z = 6, 12 and 18. The wall spans 4.95 to
        // 5.05, so no step ends in contact with it, and only a sweep along the path can find it.
        bullet->SetVelocity({0.0f, 0.0f, 300.0f}); // 6 m per step
        for (int i = 0; i < 3; ++i)
            fresh.StepWithFixedSteps(1);
        EXPECT_EQ(bullet->GetPosition().z > 5.0f, c.passes);
    }
}

TEST_F(RigidbodyTest, CentreOfMassFollowsTheCollidersAndCanBeFixed) {
    GameObject* go = GameObject::Create("Dumbbell");
    go->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    auto* big = go->AddComponent<SphereCollider>();
    big->radius = 1.0f;
    big->center = {-1.0f, 0.0f, 0.0f};
    auto* small = go->AddComponent<SphereCollider>();
    small->radius = 0.5f;
    small->center = {2.0f, 0.0f, 0.0f};
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = false;
    // Volumes 8 : 1, so the centre sits at (-8 + 2) / 9.
    EXPECT_NEAR((rb->GetCenterOfMass() - Vector3(-6.0f / 9.0f, 0.0f, 0.0f)).Magnitude(), 0.0f, 1e-4f);
    // The local centre is carried into the world by the object's position, which adds the 10 m of
    // height.
    EXPECT_NEAR((rb->GetWorldCenterOfMass() - Vector3(-6.0f / 9.0f, 10.0f, 0.0f)).Magnitude(), 0.0f, 1e-4f);
    rb->SetCenterOfMass(Vector3::Zero());
    EXPECT_EQ(rb->GetCenterOfMass(), Vector3::Zero());
    // A central push now turns it no more; at the old centre it would have.
    rb->AddForce({0.0f, 1.0f, 0.0f}, ForceMode::Impulse);
    Steps(5);
    EXPECT_NEAR(rb->GetAngularVelocity().Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(rb->GetPosition().x, 0.0f, 1e-4f);
    // Resetting drops the fixed value and takes the centre from the two colliders again.
    rb->ResetCenterOfMass();
    EXPECT_NEAR(rb->GetCenterOfMass().x, -6.0f / 9.0f, 1e-4f);
    EXPECT_NEAR(rb->GetPosition().x, 0.0f, 1e-4f) << "changing the centre does not move the object";
}

TEST_F(RigidbodyTest, BadSettingsAreReportedOnce) {
    Rigidbody* rb = Ball("Ball", {0.0f, 10.0f, 0.0f}, 0.5f);
    rb->mass = -2.0f;
    rb->drag = -1.0f;
    Steps(3);
    // Reshaping the body hands the settings to the simulation again, but they are not reported again.
    rb->GetGameObject().AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    Steps(3);
    // Exactly two errors must remain after six steps and a reshape, one for each bad field. The
    // ASSERT below is needed because the following lines index both entries.
    const auto errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'Ball'"), std::string::npos);
    EXPECT_NE(errors[0].find("mass -2"), std::string::npos);
    EXPECT_NE(errors[1].find("drag -1"), std::string::npos);
    EXPECT_LT(rb->GetVelocity().y, 0.0f) << "it still simulates";
}

/// Bits of every pose, mixed; any difference in any body gives a different value.
std::uint64_t PoseHash(const std::vector<Rigidbody*>& bodies) {
    // Each float is folded in by xor and multiply, so the result depends on the order of the
    // bodies as well as on their values.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float f) {
        std::uint32_t bits = 0;
        // Copying the raw bits makes the comparison exact: the smallest rounding difference
        // changes the hash, and 0 and -0 count as different.
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (const Rigidbody* rb : bodies) {
        const Vector3 p = rb->GetPosition();
        const Quaternion q = rb->GetRotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
            mix(f);
    }
    return h;
}

/// A pile of crates and balls dropped on a floor, with a push, stepped `steps` times.
std::uint64_t RunPile(int steps, float push) {
    // Every run builds its own engine before the first random draw. The draws must repeat from run
    // to run, or the piles would already differ before the first step.
    Engine e(EngineConfig{true, 1.0f / 60.0f, 7});
    GameObject* floor = GameObject::Create("Floor");
    floor->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<BoxCollider>()->size = {30.0f, 1.0f, 30.0f};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 24; ++i) {
        GameObject* go = GameObject::Create("Body" + std::to_string(i));
        go->GetTransform().SetPosition({Random::Range(-1.5f, 1.5f), 1.0f + i * 0.8f, Random::Range(-1.5f, 1.5f)});
        // C++ does not fix the order in which function arguments are evaluated, so another
        // compiler may hand these two draws out differently. Hashes are therefore compared between
        // runs of one program and not with a stored number.
        go->GetTransform().SetRotation(Quaternion::Euler(Random::Range(0.0f, 90.0f), Random::Range(0.0f, 90.0f), 0.0f));
        if (i % 3 == 0)
            go->AddComponent<SphereCollider>()->radius = 0.4f;
        else
            go->AddComponent<BoxCollider>()->size = {0.8f, 0.5f, 0.6f};
        bodies.push_back(go->AddComponent<Rigidbody>());
    }
    // Index 5 is a box, since only multiples of 3 are spheres. This push is the only input that
    // differs between runs.
    bodies[5]->AddForce({push, 0.0f, 0.0f}, ForceMode::Impulse);
    for (int i = 0; i < steps; ++i)
        e.StepWithFixedSteps(1);
    // The hash is computed before the engine is destroyed at the end of the function, while the
    // body pointers are still valid.
    return PoseHash(bodies);
}

TEST_F(RigidbodyTest, SameSceneAndInputsGiveTheSamePoses) {
    const std::uint64_t first = RunPile(200, 3.0f);
    const std::uint64_t second = RunPile(200, 3.0f);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, RunPile(200, 3.001f)) << "the hash does see a small change";
}

} // namespace
} // namespace engine::test
