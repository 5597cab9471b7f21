// Batched rays (collected in one frame, cast at its end, read in the next) and the debug wireframes.

#include "tests/platform/physics/PhysicsFixture.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/RaycastBatch.h"

#include <memory>

namespace engine::test {
namespace {

class BatchAndDebugTest : public PhysicsTest {};

/// Schedules its rays in Update, as game code would.
class Spotter : public Behaviour {
public:
    // Must be set before the first frame, as Update uses it without a check.
    RaycastBatch* batch = nullptr;
    std::vector<std::size_t> indices;
    std::size_t resultsSeenInUpdate = 0;
    void Update() override {
        // Read before this frame's rays are scheduled, so it shows what the previous frame left
        // behind.
        resultsSeenInUpdate = batch->Results().size();
        indices.clear();
        indices.push_back(batch->Schedule({0.0f, 1.0f, 0.0f}, Vector3::Forward(), 100.0f));
        indices.push_back(batch->Schedule({0.0f, 1.0f, 0.0f}, Vector3::Back(), 100.0f));
        // Leaves out layer 4, where the near box sits, so this ray goes on to the far one.
        indices.push_back(batch->Schedule({0.0f, 1.0f, 0.0f}, Vector3::Forward(), 100.0f, ~LayerMask::Of(4)));
        // The nearest face is 4.5 m away, out of reach of a 1 m ray even if the direction's length
        // of 3 were multiplied in.
        indices.push_back(batch->Schedule({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 3.0f}, 1.0f));
    }
};

TEST_F(BatchAndDebugTest, BatchedRaysAreReadTheFrameAfterTheyAreScheduled) {
    // The front face is at z 5 - 0.5 = 4.5, the distance expected of the first ray.
    Box("Near", {0.0f, 1.0f, 5.0f}, {2.0f, 2.0f, 1.0f}, Quaternion::Identity(), 4);
    Box("Far", {0.0f, 1.0f, 10.0f}, {2.0f, 2.0f, 1.0f});
    // A local of the test, so it is destroyed before the fixture's engine.
    RaycastBatch batch(engine);
    auto* spotter = GameObject::Create("Spotter")->AddComponent<Spotter>();
    spotter->batch = &batch;
    engine.StepWithFixedSteps(1);
    EXPECT_EQ(spotter->resultsSeenInUpdate, 0u) << "nothing ran before the first frame ended";
    const auto& results = batch.Results();
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(spotter->indices, (std::vector<std::size_t>{0, 1, 2, 3}));
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->collider->GetGameObject().GetName(), "Near");
    EXPECT_NEAR(results[0]->distance, 4.5f, 1e-3f);
    EXPECT_FALSE(results[1]);
    ASSERT_TRUE(results[2]);
    EXPECT_EQ(results[2]->collider->GetGameObject().GetName(), "Far") << "the mask applies";
    EXPECT_FALSE(results[3]) << "too short";
    EXPECT_EQ(batch.PendingCount(), 0u);

    // The next frame reads these in its Update, then its own rays replace them at its end.
    engine.StepWithoutFixedStep();
    EXPECT_EQ(spotter->resultsSeenInUpdate, 4u);
    // Four and not eight: the second frame's results replace the first frame's instead of being
    // appended.
    EXPECT_EQ(batch.Results().size(), 4u);
}

// The inner block destroys the engine while the batch lives on. Scheduling afterwards still queues
// the ray, so one ray from before and one from after make two pending, and neither is cast.
TEST_F(BatchAndDebugTest, ABatchThatOutlivesItsEngineDoesNothing) {
    std::unique_ptr<RaycastBatch> batch;
    {
        Engine other(EngineConfig{true, 1.0f / 60.0f, 1});
        batch = std::make_unique<RaycastBatch>(other);
        batch->Schedule(Vector3::Zero(), Vector3::Forward(), 1.0f);
    }
    batch->Schedule(Vector3::Zero(), Vector3::Forward(), 1.0f);
    EXPECT_EQ(batch->PendingCount(), 2u);
    batch.reset(); // no world to leave: must not touch the destroyed one
}

// Lines carry no owner, so each is assigned to an object by position. The objects stand 10 m apart
// along x, far more than their size, which keeps a line from falling within the bounds of two of
// them.
TEST_F(BatchAndDebugTest, DebugLinesOutlineEveryColliderInItsColour) {
    struct Case {
        const char* label;
        Color color;
    };
    GameObject* wall = Box("Wall", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    GameObject* zone = Box("Zone", {10.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    Rigidbody* awake = Crate("Awake", {20.0f, 10.0f, 0.0f});
    Rigidbody* kinematic = Crate("Kinematic", {30.0f, 1.0f, 0.0f});
    kinematic->isKinematic = true;
    Rigidbody* asleep = Crate("Asleep", {40.0f, 1.0f, 0.0f});
    GameObject* player = GameObject::Create("Player");
    player->GetTransform().SetPosition({50.0f, 1.0f, 0.0f});
    player->AddComponent<CharacterController>();
    Steps(1);
    // Comes after the step, so no simulation runs between falling asleep and drawing that could
    // wake the body.
    asleep->Sleep();

    const std::vector<DebugLine> lines = World().DebugLines();
    struct Expect {
        GameObject* object;
        Color color;
    };
    const Expect expects[] = {
        {wall, DebugColors::kStatic},
        {zone, DebugColors::kTrigger},
        {&awake->GetGameObject(), DebugColors::kAwake},
        {&kinematic->GetGameObject(), DebugColors::kKinematic},
        {&asleep->GetGameObject(), DebugColors::kSleeping},
        {player, DebugColors::kKinematic},
    };
    std::size_t total = 0;
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.object->GetName());
        Bounds b = e.object->GetComponent<Collider>()->GetBounds();
        // Box edges lie right on the faces of the bounds; the margin keeps rounding from pushing
        // an end point outside.
        b.Expand(0.01f);
        std::size_t inside = 0;
        for (const DebugLine& l : lines) {
            if (b.Contains(l.start) && b.Contains(l.end)) {
                ++inside;
                EXPECT_EQ(l.color, e.color);
            }
        }
        // Tells the crates and boxes from the player, whose collider is the controller itself.
        if (e.object->GetComponent<BoxCollider>())
            EXPECT_EQ(inside, 12u) << "a box has twelve edges";
        else
            EXPECT_GT(inside, 12u) << "a capsule is drawn with arcs";
        total += inside;
    }
    // A line outside all six bounds would make the sum too small, and one counted for two objects
    // would make it too large.
    EXPECT_EQ(total, lines.size()) << "nothing else is drawn";
}

} // namespace
} // namespace engine::test
