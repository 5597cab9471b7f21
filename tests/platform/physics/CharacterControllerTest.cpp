// The character controller's move-and-slide: standing on a floor, steps, slopes, walls, pushing into a crate,
// getting out of an overlap, and how the rest of the world sees it.

#include "tests/platform/physics/PhysicsFixture.h"

#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerColliderHit.h"

namespace engine::test {
namespace {

/// Keeps every hit report.
class HitRecorder : public Behaviour {
public:
    std::vector<ControllerColliderHit> hits;
    int moves = 0;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
};

class CharacterControllerTest : public PhysicsTest {
protected:
    /// A 2 m tall controller of radius 0.4 whose feet are at `feet`.
    CharacterController* Player(const Vector3& feet) {
        GameObject* go = GameObject::Create("Player");
        go->GetTransform().SetPosition(feet);
        auto* cc = go->AddComponent<CharacterController>();
        cc->radius = 0.4f;
        cc->height = 2.0f;
        // Half the height, which puts the bottom of the capsule at the object's position. Feet
        // relies on this when it returns the position's y.
        cc->center = {0.0f, 1.0f, 0.0f};
        cc->skinWidth = 0.02f;
        // Points to the recorder of the latest player; another call replaces it.
        recorder = go->AddComponent<HitRecorder>();
        return cc;
    }
    /// SimpleMove at `speed` for `frames` fixed-step frames, keeping the flags seen.
    CollisionFlags Walk(CharacterController& cc, const Vector3& speed, int frames) {
        CollisionFlags seen = CollisionFlags::None;
        for (int i = 0; i < frames; ++i) {
            // Steps the fixture's engine. Tests that make an engine of their own cannot use Walk
            // and repeat this loop with theirs.
            engine.StepWithFixedSteps(1);
            cc.SimpleMove(speed);
            // The flags describe one move, so they are gathered here; otherwise a touch in an
            // early frame would be lost by the end.
            seen |= cc.GetCollisionFlags();
        }
        return seen;
    }
    static float Feet(const CharacterController& cc) { return cc.GetTransform().GetPosition().y; }

    HitRecorder* recorder = nullptr;
};

TEST_F(CharacterControllerTest, StandsOnTheFloorGrounded) {
    Floor();
    CharacterController* cc = Player({0.0f, 0.5f, 0.0f});
    // Starts half a metre up, so the frames cover both the fall and the settling, and what is read
    // afterwards belongs to standing still.
    Walk(*cc, Vector3::Zero(), 40);
    EXPECT_TRUE(cc->IsGrounded());
    // Compared as a whole, so a stray side contact with the flat floor would fail too.
    EXPECT_EQ(cc->GetCollisionFlags(), CollisionFlags::Below);
    EXPECT_NEAR(Feet(*cc), cc->skinWidth, 0.01f) << "the capsule keeps its skin above the floor";
    EXPECT_NEAR(cc->GetVelocity().Magnitude(), 0.0f, 1e-3f);
    ASSERT_FALSE(recorder->hits.empty());
    EXPECT_EQ(recorder->hits.back().gameObject->GetName(), "Floor");
    EXPECT_NEAR(recorder->hits.back().normal.y, 1.0f, 1e-3f);

    // Walking on the flat: grounded all the way, moving at the asked speed.
    const float x0 = cc->GetTransform().GetPosition().x;
    Walk(*cc, {3.0f, 0.0f, 0.0f}, 50);
    EXPECT_TRUE(cc->IsGrounded());
    // 50 moves at 3 m/s with a fixed step of 0.02 s make 3 m.
    EXPECT_NEAR(cc->GetTransform().GetPosition().x - x0, 3.0f, 0.05f);
    EXPECT_NEAR(cc->GetVelocity().x, 3.0f, 0.05f);
    EXPECT_NEAR(Feet(*cc), cc->skinWidth, 0.01f);

    // A move shorter than minMoveDistance is skipped: no motion, the flags of the last real move stay.
    const Vector3 here = cc->GetTransform().GetPosition();
    engine.StepWithFixedSteps(1);
    cc->minMoveDistance = 0.01f;
    // Half of the minimum distance. Below is left over from the walk and is not a contact found by
    // this move, while the velocity does drop to zero.
    EXPECT_EQ(cc->Move({0.005f, 0.0f, 0.0f}), CollisionFlags::Below);
    EXPECT_EQ(cc->GetTransform().GetPosition(), here);
    EXPECT_EQ(cc->GetVelocity(), Vector3::Zero());
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToTheStepOffset) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    // Heights on both sides of the 0.3 m step offset set below.
    const Case cases[] = {{0.1f, true}, {0.25f, true}, {0.45f, false}, {0.8f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step of " << c.stepHeight << " m");
        // A new engine for each case keeps the steps from piling up in one world. It has to exist
        // before the floor, step and player are created, since they are to live in it.
        Engine fresh(EngineConfig{true, 1.0f / 60.0f, 1});
        Floor();
        Box("Step", {0.0f, c.stepHeight * 0.5f, 4.0f}, {6.0f, c.stepHeight, 4.0f}); // front face at z 2
        CharacterController* cc = Player({0.0f, 0.05f, 0.0f});
        cc->stepOffset = 0.3f;
        CollisionFlags seen = CollisionFlags::None;
        for (int i = 0; i < 100; ++i) {
            // Steps the case's own engine, which Walk would not do.
            fresh.StepWithFixedSteps(1);
            cc->SimpleMove({0.0f, 0.0f, 2.0f});
            seen |= cc->GetCollisionFlags();
        }
        const Vector3 p = cc->GetTransform().GetPosition();
        if (c.climbs) {
            // The step spans z 2 to 6, so this is past its middle.
            EXPECT_GT(p.z, 4.0f);
            EXPECT_NEAR(p.y, c.stepHeight + cc->skinWidth, 0.03f);
            EXPECT_TRUE(cc->IsGrounded());
        } else {
            // A blocked capsule stops with its centre at least a radius before the face: 2 - 0.4 =
            // 1.6, plus 1 cm of tolerance.
            EXPECT_LT(p.z, 2.0f - cc->radius + 0.01f);
            EXPECT_NEAR(p.y, cc->skinWidth, 0.03f);
            EXPECT_TRUE(HasFlag(seen, CollisionFlags::Sides));
        }
    }
}

TEST_F(CharacterControllerTest, WalksUpGentleSlopesAndNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    // Two angles below the 45 degree limit and two above it.
    const Case cases[] = {{15.0f, true}, {35.0f, true}, {55.0f, false}, {70.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees");
        Engine fresh(EngineConfig{true, 1.0f / 60.0f, 1});
        Floor();
        Ramp("Ramp", c.degrees, 2.0f);
        CharacterController* cc = Player({0.0f, 0.05f, 0.0f});
        cc->slopeLimit = 45.0f;
        for (int i = 0; i < 120; ++i) {
            fresh.StepWithFixedSteps(1);
            cc->SimpleMove({0.0f, 0.0f, 2.0f});
        }
        const float y = Feet(*cc);
        if (c.climbs) {
            EXPECT_GT(y, 0.5f);
            EXPECT_TRUE(cc->IsGrounded());
        } else {
            // Leaves room for a small rise at the foot of the ramp, well short of the 0.5 m asked
            // of a real climb.
            EXPECT_LT(y, 0.35f);
        }
    }
}

TEST_F(CharacterControllerTest, SlidesDownASteepSlope) {
    Floor();
    Ramp("Ramp", 60.0f, 0.0f);
    // Put it on the slope, 2 m up, and let it stand there.
    CharacterController* cc = Player({0.0f, 2.5f, 2.0f});
    const float start = Feet(*cc);
    // No speed is asked for, so whatever motion follows comes from falling and sliding.
    Walk(*cc, Vector3::Zero(), 120);
    EXPECT_LT(Feet(*cc), start - 1.5f);
    EXPECT_LT(cc->GetTransform().GetPosition().z, 1.0f) << "it slid down the slope, away from it";
    EXPECT_TRUE(cc->IsGrounded()) << "back on the floor";

    // On a walkable slope it stays where it stands.
    Engine fresh(EngineConfig{true, 1.0f / 60.0f, 1});
    Floor();
    Ramp("Gentle", 25.0f, 0.0f);
    CharacterController* standing = Player({0.0f, 1.6f, 3.0f});
    // Lets the player land first. Only then is the reference position taken, so the drop onto the
    // slope is not mistaken for sliding.
    for (int i = 0; i < 30; ++i) {
        fresh.StepWithFixedSteps(1);
        standing->SimpleMove(Vector3::Zero());
    }
    const Vector3 settled = standing->GetTransform().GetPosition();
    for (int i = 0; i < 60; ++i) {
        fresh.StepWithFixedSteps(1);
        standing->SimpleMove(Vector3::Zero());
    }
    EXPECT_TRUE(standing->IsGrounded());
    EXPECT_NEAR((standing->GetTransform().GetPosition() - settled).Magnitude(), 0.0f, 0.01f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
    Floor();
    Box("Wall", {0.0f, 1.5f, 2.0f}, {20.0f, 3.0f, 0.5f}); // face at z 1.75
    CharacterController* cc = Player({0.0f, 0.05f, 0.0f});
    // Settles on the floor before the walk starts.
    Walk(*cc, Vector3::Zero(), 10);
    // Into the wall at 45 degrees: blocked along z, still moving along x.
    const CollisionFlags seen = Walk(*cc, {2.0f, 0.0f, 2.0f}, 60);
    const Vector3 p = cc->GetTransform().GetPosition();
    EXPECT_TRUE(HasFlag(seen, CollisionFlags::Sides));
    EXPECT_TRUE(HasFlag(seen, CollisionFlags::Below));
    // 1.75 - 0.4 - 0.02 = 1.33: the wall's face less the radius and the skin.
    EXPECT_NEAR(p.z, 1.75f - cc->radius - cc->skinWidth, 0.03f);
    // Unhindered, 60 frames at 2 m/s would give 2.4 m; the limit allows for some loss on the way.
    EXPECT_GT(p.x, 1.8f) << "it slid along the wall";
    // The velocity tells the motion achieved, not the one asked for, so z is near 0 although 2 was
    // requested.
    EXPECT_NEAR(cc->GetVelocity().z, 0.0f, 0.05f);
    EXPECT_NEAR(cc->GetVelocity().x, 2.0f, 0.1f);
}

TEST_F(CharacterControllerTest, HitsAboveWhenJumpingIntoACeiling) {
    Floor();
    Box("Ceiling", {0.0f, 3.0f, 0.0f}, {10.0f, 0.5f, 10.0f}); // underside at 2.75
    CharacterController* cc = Player({0.0f, 0.05f, 0.0f});
    Walk(*cc, Vector3::Zero(), 5);
    // Asks for 2 m where only about 0.7 m is free above the head. Rising off the floor, the move
    // must report Above and nothing else.
    const CollisionFlags flags = cc->Move({0.0f, 2.0f, 0.0f});
    EXPECT_EQ(flags, CollisionFlags::Above);
    // The head stops one skin below the underside, at 2.73.
    EXPECT_NEAR(Feet(*cc) + cc->height, 2.75f - cc->skinWidth, 0.03f);
}

TEST_F(CharacterControllerTest, ReportsEachTouchedColliderOncePerMove) {
    Floor();
    Rigidbody* crate = Crate("Crate", {0.0f, 0.5f, 2.0f}); // face at z 1.5
    CharacterController* cc = Player({0.0f, 0.05f, 0.0f});
    Walk(*cc, Vector3::Zero(), 20);
    // Drops the reports from settling, so those left come from the single move below.
    recorder->hits.clear();
    engine.StepWithFixedSteps(1);
    // The slight downward part makes the move touch the floor as well as the crate, and 1.5 m
    // forward is more than the free way.
    cc->Move({0.0f, -0.01f, 1.5f});
    std::vector<std::string> names;
    for (const ControllerColliderHit& h : recorder->hits)
        names.push_back(h.gameObject->GetName());
    // Sorted because the order of the reports does not matter here; comparing the whole list still
    // catches a collider reported twice.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Crate", "Floor"}));
    const auto hit = std::find_if(recorder->hits.begin(), recorder->hits.end(),
                                  [](const ControllerColliderHit& h) { return h.gameObject->GetName() == "Crate"; });
    // Must hold before the iterator is used in the checks that follow.
    ASSERT_NE(hit, recorder->hits.end());
    EXPECT_EQ(hit->controller, cc);
    EXPECT_EQ(hit->collider, crate->GetComponent<BoxCollider>());
    EXPECT_EQ(hit->rigidbody, crate);
    EXPECT_EQ(hit->transform, &crate->GetTransform());
    EXPECT_NEAR(hit->normal.z, -1.0f, 0.05f);
    EXPECT_NEAR(hit->point.z, 1.5f, 0.02f);
    EXPECT_GT(hit->moveDirection.z, 0.9f);
    // The way covered up to the contact, 1.5 - 0.4 - 0.02 = 1.08, rather than the 1.5 m asked for.
    EXPECT_NEAR(hit->moveLength, 1.5f - cc->radius - cc->skinWidth, 0.05f);
    EXPECT_LT(cc->GetTransform().GetPosition().z, 1.5f - cc->radius) << "stopped at the crate, not in it";
    EXPECT_TRUE(HasFlag(cc->GetCollisionFlags(), CollisionFlags::Sides));
}

TEST_F(CharacterControllerTest, GetsOutOfAnOverlapAtTheStartOfAMove) {
    Floor();
    Box("Pillar", {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
    CharacterController* cc = Player({0.7f, 0.05f, 0.0f}); // the capsule reaches 0.2 m into the pillar
    engine.StepWithFixedSteps(1);
    // The move has no sideways part, so any change in x comes from resolving the overlap.
    cc->Move({0.0f, -0.01f, 0.0f});
    const Vector3 p = cc->GetTransform().GetPosition();
    // The pillar's side is at x 0.5, so the centre must end at 0.9 or beyond, less a rounding
    // margin.
    EXPECT_GE(p.x, 0.5f + cc->radius - 1e-3f);
    // A sphere at mid-height, 1 cm thinner than the capsule, so mere touching does not count and
    // only the controller itself should turn up.
    for (Collider* c : Physics::OverlapSphere(p + Vector3(0.0f, 1.0f, 0.0f), cc->radius - 0.01f))
        EXPECT_EQ(c, cc) << "still overlaps " << c->GetGameObject().GetName();
}

TEST_F(CharacterControllerTest, IsAKinematicCapsuleToTheRestOfTheWorld) {
    Floor();
    CharacterController* cc = Player({0.0f, 0.05f, 0.0f});
    GameObject* zone = Box("Zone", {0.0f, 1.0f, 4.0f}, {2.0f, 2.0f, 2.0f});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    Record(*zone, "zone");
    Rigidbody* falling = Ball("Falling", {0.0f, 4.0f, 0.0f}, 0.3f);
    Walk(*cc, Vector3::Zero(), 60);
    // The ball's centre rests its 0.3 m radius above the head, which is a little over 2 m up.
    EXPECT_NEAR(falling->GetPosition().y, 2.05f + 0.3f, 0.05f) << "rests on the controller's head";

    const auto hit = Physics::Raycast({5.0f, 1.0f, 0.0f}, Vector3::Left());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, cc);
    // The ray meets the capsule at its radius, 0.4. The tolerance is far smaller than the 0.02
    // skin, so the skin is not part of the shape that rays hit.
    EXPECT_NEAR(hit->point.x, cc->radius, 1e-3f);

    // 150 frames at 2 m/s make 6 m, enough to pass right through the zone at z 3 to 5, hence one
    // enter and one exit.
    Walk(*cc, {0.0f, 0.0f, 2.0f}, 150);
    EXPECT_EQ(journal.With("zone:TriggerEnter:Player").size(), 1u);
    EXPECT_EQ(journal.With("zone:TriggerExit:Player").size(), 1u);
}

TEST_F(CharacterControllerTest, BadSettingsAreReportedOnceAndClamped) {
    Floor();
    CharacterController* cc = Player({0.0f, 0.05f, 0.0f});
    cc->slopeLimit = 120.0f;
    cc->skinWidth = 0.0f;
    // Ten moves with both bad values must give two errors in total, one for each setting.
    Walk(*cc, {1.0f, 0.0f, 0.0f}, 10);
    const auto errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    // The checks by index also fix the order: slopeLimit is reported before skinWidth.
    EXPECT_NE(errors[0].find("'Player': slopeLimit 120"), std::string::npos);
    EXPECT_NE(errors[1].find("skinWidth 0"), std::string::npos);
    EXPECT_TRUE(cc->IsGrounded()) << "it still walks";
    EXPECT_GT(cc->GetTransform().GetPosition().x, 0.1f);
}

TEST_F(CharacterControllerTest, IgnoredLayersAndPairsAreWalkedThrough) {
    Floor();
    GameObject* glass = Box("Glass", {0.0f, 1.0f, 2.0f}, {6.0f, 2.0f, 0.2f}, Quaternion::Identity(), 5);
    CharacterController* cc = Player({0.0f, 0.05f, 0.0f});
    Walk(*cc, {0.0f, 0.0f, 2.0f}, 50);
    // Unblocked, 50 frames would bring it to z 2. The glass begins at 1.9, which holds the centre
    // at about 1.9 - 0.4 - 0.02 = 1.48.
    EXPECT_LT(cc->GetTransform().GetPosition().z, 1.5f);
    // Applies to this pair only, so the floor still carries the player.
    Physics::IgnoreCollision(*cc, *glass->GetComponent<BoxCollider>());
    Walk(*cc, {0.0f, 0.0f, 2.0f}, 40);
    // 40 more frames add up to 1.6 m, from about 1.48 to about 3.08, beyond the far side of the
    // glass at 2.1.
    EXPECT_GT(cc->GetTransform().GetPosition().z, 2.5f);
}

} // namespace
} // namespace engine::test
