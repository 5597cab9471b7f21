// Hits kept past the call that made them (a ray's, a batched ray's read a frame later, a contact's, a character
// controller's): what they name reads empty once it is destroyed, while their values stay readable.

#include "tests/platform/physics/PhysicsFixture.h"

#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/RaycastBatch.h"

namespace engine::test {
namespace {

// Each test follows one pattern: make a hit, keep it, destroy what it names, then check that the
// references test false while the stored hit remains. A reference read after the destruction must
// come back empty rather than dangle.
class HitHandleTest : public PhysicsTest {};

class ControllerHitKeeper : public Behaviour {
public:
    // The hit arrives by reference for the length of the callback, so push_back stores a copy that
    // outlives the call.
    std::vector<ControllerColliderHit> hits;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
};

TEST_F(HitHandleTest, ARayHitReadsEmptyOnceItsColliderIsDestroyed) {
    Rigidbody* crate = Crate("Crate", {0.0f, 1.0f, 5.0f});
    // Without gravity the crate stays at the ray's height of y = 1. Its near face is at z = 5 -
    // 0.5 = 4.5, which is the distance checked at the end.
    crate->useGravity = false;
    Steps(1);
    const std::optional<RaycastHit> hit = Physics::Raycast({0.0f, 1.0f, 0.0f}, Vector3::Forward(), 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, crate->GetComponent<BoxCollider>());
    EXPECT_EQ(hit->rigidbody, crate);
    EXPECT_EQ(hit->transform, &crate->GetTransform());
    EXPECT_EQ(hit->collider->GetGameObject().GetName(), "Crate") << "read directly within the call";

    Object::Destroy(&crate->GetGameObject());
    // Destroy takes effect at the end of the frame, so one step has to run before the references
    // can read empty.
    Steps(1);
    EXPECT_FALSE(hit->collider);
    EXPECT_FALSE(hit->rigidbody);
    EXPECT_FALSE(hit->transform);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f) << "the values stay";
}

TEST_F(HitHandleTest, ABatchedResultReadTheNextFrameSeesItsColliderGone) {
    GameObject* wall = Box("Wall", {0.0f, 1.0f, 5.0f}, {2.0f, 2.0f, 1.0f});
    RaycastBatch batch(engine);
    batch.Schedule({0.0f, 1.0f, 0.0f}, Vector3::Forward(), 20.0f);
    engine.StepWithFixedSteps(1); // cast at the end of this frame
    ASSERT_EQ(batch.Results().size(), 1u);
    ASSERT_TRUE(batch.Results()[0]);
    // A copy taken out of the batch is checked next to the stored result, so both must notice the
    // destruction.
    const RaycastHit kept = *batch.Results()[0];
    EXPECT_EQ(kept.collider, wall->GetComponent<BoxCollider>());

    // The next frame: the wall goes before the result is read.
    engine.DestroyImmediately(wall);
    // The optional still holds a value: a hit whose collider has gone stays distinct from a ray
    // that hit nothing.
    ASSERT_TRUE(batch.Results()[0]) << "the result itself is still there";
    EXPECT_FALSE(batch.Results()[0]->collider);
    EXPECT_FALSE(batch.Results()[0]->transform);
    EXPECT_FALSE(kept.collider);
}

TEST_F(HitHandleTest, AKeptCollisionReadsEmptyOnceTheOtherSideIsDestroyedAndKeepsItsPoints) {
    GameObject* floor = Floor();
    // The crate's bottom starts 0.1 m above the floor, a fall of about 0.14 s, so the enter
    // arrives within the ten steps.
    Rigidbody* crate = Crate("Crate", {0.0f, 0.6f, 0.0f});
    ContactRecorder* onFloor = Record(*floor, "floor");
    ContactRecorder* onCrate = Record(crate->GetGameObject(), "crate");
    Steps(10);
    ASSERT_EQ(onFloor->enters.size(), 1u);
    ASSERT_EQ(onCrate->enters.size(), 1u);
    // This refers into the floor's recorder, which survives. With the crate gone no further enter
    // can grow that vector and invalidate the reference.
    const Collision& heardByFloor = onFloor->enters[0];
    const Collision heardByCrate = onCrate->enters[0]; // the crate's recorder goes with it
    ASSERT_FALSE(heardByFloor.contacts.empty());
    const std::size_t points = heardByFloor.contacts.size();
    EXPECT_EQ(heardByFloor.contacts[0].thisCollider, floor->GetComponent<BoxCollider>());

    Object::Destroy(&crate->GetGameObject());
    Steps(1);
    EXPECT_FALSE(heardByFloor.collider);
    EXPECT_FALSE(heardByFloor.rigidbody);
    EXPECT_FALSE(heardByFloor.gameObject);
    EXPECT_FALSE(heardByFloor.transform);
    ASSERT_EQ(heardByFloor.contacts.size(), points) << "a copy holds its own points";
    for (const ContactPoint& p : heardByFloor.contacts) {
        EXPECT_FALSE(p.otherCollider);
        EXPECT_EQ(p.thisCollider, floor->GetComponent<BoxCollider>());
        // From the floor's side the normal points down, opposite to the one the crate hears.
        EXPECT_NEAR(p.normal.y, -1.0f, 1e-3f);
    }
    EXPECT_EQ(heardByCrate.gameObject, floor) << "the side that lives still reads";
    // In the crate's copy the roles are swapped, so here thisCollider is the destroyed one.
    EXPECT_FALSE(heardByCrate.contacts[0].thisCollider);
}

TEST_F(HitHandleTest, AKeptControllerHitReadsEmptyOnceTheColliderIsDestroyed) {
    GameObject* floor = Floor();
    GameObject* player = GameObject::Create("Player");
    player->GetTransform().SetPosition({0.0f, 0.1f, 0.0f});
    auto* cc = player->AddComponent<CharacterController>();
    auto* keeper = player->AddComponent<ControllerHitKeeper>();
    Steps(1);
    // The player starts 0.1 m up and is moved 0.5 m down, so it must meet the floor. No step runs
    // before the check, so the hit has to be delivered within Move itself.
    cc->Move({0.0f, -0.5f, 0.0f});
    ASSERT_FALSE(keeper->hits.empty());
    const ControllerColliderHit hit = keeper->hits.back();
    EXPECT_EQ(hit.gameObject, floor);
    EXPECT_EQ(hit.controller, cc);

    Object::Destroy(floor);
    Steps(1);
    EXPECT_FALSE(hit.collider);
    EXPECT_FALSE(hit.gameObject);
    EXPECT_FALSE(hit.transform);
    EXPECT_EQ(hit.controller, cc) << "the controller lives on";
}

} // namespace
} // namespace engine::test
