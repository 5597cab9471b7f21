// Ray, sphere, capsule and overlap queries against a small scene: layer masks, trigger handling, hit data, rays
// that start inside a collider, and colliders the game moves or reshapes.

#include "tests/platform/physics/PhysicsFixture.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"

#include <algorithm>
#include <optional>
#include <set>

namespace engine::test {
namespace {

// Fires rays, lines, swept shapes and overlap volumes at one small scene and compares what comes
// back with distances and points worked out by hand from the scene's coordinates. The fixture's
// constructor builds that scene again for each test, so a test may move, reshape or disable its
// objects freely. Changes to poses, sizes and layers are followed by a physics step before the new
// result is expected, whereas disabling a collider or its object must show without one. Results
// are mostly reduced to object names, with an empty name standing for a miss, which lets tables of
// cases share one checking loop.
constexpr int kWallLayer = 8;
constexpr int kTriggerLayer = 9;
constexpr int kBallLayer = 10;

/// Floor (layer 0, top at y 0); a wall (layer 8) with its face at z 5.5; a trigger (layer 9) from z 2.5 to 3.5;
/// a kinematic ball (layer 10) of radius 0.5 at z -4; a two-triangle mesh wall in the plane x = 10.
class QueryTest : public PhysicsTest {
protected:
    // Sizes passed to Box are full extents, so the wall, 1 deep and centred at z 6, spans z 5.5 to
    // 6.5, and the trigger centred at z 3 spans 2.5 to 3.5. Nearly every expected number below
    // derives from these positions, so moving an object here means recalculating the tables.
    QueryTest() {
        Floor();
        wall = Box("Wall", {0.0f, 1.0f, 6.0f}, {4.0f, 2.0f, 1.0f}, Quaternion::Identity(), kWallLayer);
        trigger = Box("Trigger", {0.0f, 1.0f, 3.0f}, {2.0f, 2.0f, 1.0f}, Quaternion::Identity(), kTriggerLayer);
        trigger->GetComponent<BoxCollider>()->isTrigger = true;
        ball = Ball("Ball", {0.0f, 1.0f, -4.0f}, 0.5f);
        // Kinematic keeps gravity from pulling the ball down during steps, so its near surface
        // stays at z -3.5 for every test.
        ball->isKinematic = true;
        ball->GetGameObject().SetLayer(kBallLayer);
        GameObject* mesh = GameObject::Create("Mesh");
        // The four corners form one quad split into two triangles that share the diagonal from
        // corner 0 to corner 2. The hit test relies on this index order to tell triangle 0 from
        // triangle 1, and the bad data test on there being six indices.
        mesh->AddComponent<MeshCollider>()->SetMesh(
            {{10.0f, 0.0f, -1.0f}, {10.0f, 2.0f, -1.0f}, {10.0f, 2.0f, 1.0f}, {10.0f, 0.0f, 1.0f}}, {0, 1, 2, 0, 2, 3});
        // Queries answer from the state of the last step, so the scene needs one before a test
        // body asks anything.
        Steps(1);
    }

    // Turns a miss into an empty string, so hits and misses can be checked with the same
    // comparison. A hit on an unnamed object would look like a miss, so objects in these tests
    // need names.
    static std::string NameOf(const std::optional<RaycastHit>& hit) {
        return hit ? hit->collider->GetGameObject().GetName() : "";
    }
    // The set drops the order of the results, which the overlap tests do not depend on. It also
    // merges duplicates, so a caller that cares about repeats must compare sizes as well.
    static std::set<std::string> Names(const std::vector<Collider*>& colliders) {
        std::set<std::string> out;
        for (const Collider* c : colliders)
            out.insert(c->GetGameObject().GetName());
        return out;
    }

    GameObject* wall = nullptr;
    GameObject* trigger = nullptr;
    Rigidbody* ball = nullptr;
};

constexpr std::uint32_t kAll = LayerMask::kAll;
// Stands 1 above the floor, between the ball and the trigger and inside neither. Being at z 0, it
// makes the distance to a face along z equal to that face's z coordinate without its sign.
const Vector3 kEye{0.0f, 1.0f, 0.0f};

// Each case sets the global trigger flag and the per-call mode separately, to show which one
// decides: UseGlobal follows the flag, while Ignore and Collide override it. The layer mask
// applies on top of that, so a trigger on a masked layer is skipped even with Collide.
TEST_F(QueryTest, RaycastFollowsMasksTriggerModesAndDistance) {
    struct Case {
        const char* label;
        Vector3 origin;
        Vector3 direction;
        float maxDistance;
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        bool globalHitsTriggers;
        const char* expected;
        float distance;
    };
    using Q = QueryTriggerInteraction;
    const float inf = Physics::kInfinity;
    // These two origins are the centres of solid shapes, and a ray must pass out of the shape it
    // starts in without reporting it. From z 6 backwards the next solid is the ball's surface at
    // -3.5, and from z -4 forwards it is the wall's face at 5.5, both 9.5 away. Those cases ignore
    // triggers because the trigger lies on both paths.
    const Vector3 inWall{0.0f, 1.0f, 6.0f};
    const Vector3 inBall{0.0f, 1.0f, -4.0f};
    // The lengths 2.4 and 2.6 bracket the trigger's face at 2.5. A mesh hit from x 12 at distance
    // 2 shows that the quad is solid from both sides, and a zero direction counts as a miss.
    const Case cases[] = {
        {"global default hits the trigger", kEye, Vector3::Forward(), inf, kAll, Q::UseGlobal, true, "Trigger", 2.5f},
        {"Ignore skips the trigger", kEye, Vector3::Forward(), inf, kAll, Q::Ignore, true, "Wall", 5.5f},
        {"global off skips it", kEye, Vector3::Forward(), inf, kAll, Q::UseGlobal, false, "Wall", 5.5f},
        {"Collide beats global off", kEye, Vector3::Forward(), inf, kAll, Q::Collide, false, "Trigger", 2.5f},
        {"mask without the trigger layer", kEye, Vector3::Forward(), inf, ~LayerMask::Of(kTriggerLayer), Q::Collide,
         true, "Wall", 5.5f},
        {"mask with the floor only", kEye, Vector3::Forward(), inf, LayerMask::Of(0), Q::Collide, true, "", 0.0f},
        {"too short to reach", kEye, Vector3::Forward(), 2.4f, kAll, Q::Collide, true, "", 0.0f},
        {"just long enough", kEye, Vector3::Forward(), 2.6f, kAll, Q::Collide, true, "Trigger", 2.5f},
        {"down to the floor", kEye, Vector3::Down(), inf, kAll, Q::UseGlobal, true, "Floor", 1.0f},
        {"back to the ball", kEye, Vector3::Back(), inf, kAll, Q::UseGlobal, true, "Ball", 3.5f},
        {"unnormalised direction", kEye, Vector3(0.0f, 0.0f, -7.0f), inf, kAll, Q::UseGlobal, true, "Ball", 3.5f},
        {"sideways to the mesh", kEye, Vector3::Right(), inf, kAll, Q::UseGlobal, true, "Mesh", 10.0f},
        {"mesh from behind", {12.0f, 1.0f, 0.0f}, Vector3::Left(), inf, kAll, Q::UseGlobal, true, "Mesh", 2.0f},
        {"from inside the wall: not hit", inWall, Vector3::Back(), inf, kAll, Q::Ignore, true, "Ball", 9.5f},
        {"from inside the ball: not hit", inBall, Vector3::Forward(), inf, kAll, Q::Ignore, true, "Wall", 9.5f},
        {"zero direction", kEye, Vector3::Zero(), inf, kAll, Q::UseGlobal, true, "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // This is global state, so it has to be set for every case, or a case would inherit the
        // flag from the one before it.
        Physics::queriesHitTriggers = c.globalHitsTriggers;
        const auto hit = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(NameOf(hit), c.expected);
        // A wrong miss has already failed the name comparison, so the distance of 0 in the cases
        // that expect a miss is a filler that is not compared.
        if (hit) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
            // Distance is measured in world units whatever the length of the direction. For (0, 0,
            // -7) the point must be 3.5 along the unit vector, at z -3.5, not 3.5 times 7 away.
            EXPECT_NEAR((hit->point - (c.origin + c.direction.Normalized() * c.distance)).Magnitude(), 0.0f, 1e-3f);
        }
    }
}

// Without a body, a hit's transform is that of the collider's own object and its rigidbody is
// null; the ball supplies both. The triangle index is -1 for a shape that is not a mesh.
TEST_F(QueryTest, HitReportsNormalBodyTransformAndTriangle) {
    const auto wallHit = Physics::Raycast(kEye, Vector3::Forward(), 100.0f, kAll, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(wallHit);
    EXPECT_NEAR((wallHit->normal - Vector3::Back()).Magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(wallHit->rigidbody, nullptr);
    EXPECT_EQ(wallHit->transform, &wall->GetTransform());
    EXPECT_EQ(wallHit->triangleIndex, -1);

    const auto ballHit = Physics::Raycast(kEye, Vector3::Back());
    ASSERT_TRUE(ballHit);
    EXPECT_EQ(ballHit->rigidbody, ball);
    EXPECT_EQ(ballHit->transform, &ball->GetTransform());
    EXPECT_NEAR((ballHit->normal - Vector3::Forward()).Magnitude(), 0.0f, 1e-3f);

    // The quad's first triangle is (0, 1, 2): the half above the diagonal from (-1, 0) to (1, 2).
    const auto upper = Physics::Raycast({0.0f, 1.5f, -0.5f}, Vector3::Right());
    // At z 0.5 the diagonal is at height 1.5, so a ray at 0.5 passes below it into triangle 1. The
    // ray above, at z -0.5, meets a diagonal height of 0.5 and passes over it at 1.5 into triangle
    // 0.
    const auto lower = Physics::Raycast({0.0f, 0.5f, 0.5f}, Vector3::Right());
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(upper->triangleIndex, 0);
    EXPECT_EQ(lower->triangleIndex, 1);
    // The absolute value accepts a normal facing either way along x, so this check does not fix
    // the mesh's facing.
    EXPECT_NEAR(Mathf::Abs(upper->normal.x), 1.0f, 1e-4f);
}

// From z -10 the near faces lie at -4.5, 2.5 and 5.5, which gives 5.5, 12.5 and 15.5. The names
// are compared as an ordered list, so both the sorting and the absence of repeats are checked.
TEST_F(QueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
    const Vector3 from{0.0f, 1.0f, -10.0f};
    std::vector<std::string> names;
    std::vector<float> distances;
    for (const RaycastHit& h : Physics::RaycastAll(from, Vector3::Forward()))
        names.push_back(h.collider->GetGameObject().GetName()), distances.push_back(h.distance);
    EXPECT_EQ(names, (std::vector<std::string>{"Ball", "Trigger", "Wall"}));
    // Must be an ASSERT, because the lines below index three elements.
    ASSERT_EQ(distances.size(), 3u);
    EXPECT_NEAR(distances[0], 5.5f, 1e-3f);
    EXPECT_NEAR(distances[1], 12.5f, 1e-3f);
    EXPECT_NEAR(distances[2], 15.5f, 1e-3f);

    // Both faces of the mesh lie on one collider: it is reported once, at its nearest hit.
    const auto meshHits =
        Physics::RaycastAll({0.0f, 1.0f, 0.0f}, Vector3::Right(), 20.0f, kAll, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(meshHits.size(), 1u);
    EXPECT_NEAR(meshHits[0].distance, 10.0f, 1e-3f);

    const auto noTriggers =
        Physics::RaycastAll(from, Vector3::Forward(), 100.0f, kAll, QueryTriggerInteraction::Ignore);
    EXPECT_EQ(noTriggers.size(), 2u);
}

// The end points lie just before and just past the trigger's face at 2.5. A line whose two ends
// coincide has no direction and must report a miss.
TEST_F(QueryTest, LinecastStopsAtItsEnd) {
    EXPECT_EQ(NameOf(Physics::Linecast(kEye, {0.0f, 1.0f, 2.4f})), "");
    EXPECT_EQ(NameOf(Physics::Linecast(kEye, {0.0f, 1.0f, 2.6f})), "Trigger");
    EXPECT_EQ(NameOf(Physics::Linecast(kEye, {0.0f, 1.0f, 9.0f}, kAll, QueryTriggerInteraction::Ignore)), "Wall");
    EXPECT_EQ(NameOf(Physics::Linecast(kEye, kEye)), "");
}

// Distance is how far the shape's centre travels, not the gap to the surface point. A sphere of
// radius 0.25 stops at 5.5 - 0.25 = 5.25 from the wall, which is why a limit of 5 misses. The
// upright capsule's lower end centre starts at y 2 with radius 0.5 and so travels 1.5 to the
// floor.
TEST_F(QueryTest, ShapeCastsReportSurfacePointAndCentreTravel) {
    using Q = QueryTriggerInteraction;
    struct Case {
        const char* label;
        std::optional<RaycastHit> hit;
        const char* expected;
        float distance;
        Vector3 point;
    };
    const Vector3 fwd = Vector3::Forward();
    const Vector3 across1{-1.0f, 1.0f, 0.0f}, across2{1.0f, 1.0f, 0.0f};
    const Vector3 upright1{3.0f, 2.0f, 0.0f}, upright2{3.0f, 3.0f, 0.0f};
    const std::uint32_t noWall = ~LayerMask::Of(kWallLayer);
    const Vector3 wallFace{0.0f, 1.0f, 5.5f};
    // The casts run while this table is being built, before the loop starts, so a setting changed
    // inside the loop would come too late to affect them.
    const Case cases[] = {
        {"sphere forward", Physics::SphereCast(kEye, 0.25f, fwd, 100.0f, kAll, Q::Ignore), "Wall", 5.25f, {0, 1, 5.5f}},
        {"sphere forward, triggers", Physics::SphereCast(kEye, 0.25f, fwd), "Trigger", 2.25f, {0, 1, 2.5f}},
        {"sphere down", Physics::SphereCast(kEye, 0.25f, Vector3::Down()), "Floor", 0.75f, {0, 0, 0}},
        {"sphere masked", Physics::SphereCast(kEye, 0.25f, fwd, 100.0f, noWall, Q::Ignore), "", 0.0f, {}},
        {"sphere too short", Physics::SphereCast(kEye, 0.25f, fwd, 5.0f, kAll, Q::Ignore), "", 0.0f, {}},
        {"capsule across", Physics::CapsuleCast(across1, across2, 0.25f, fwd, 99, kAll, Q::Ignore), "Wall", 5.25f,
         wallFace},
        {"capsule down", Physics::CapsuleCast(upright1, upright2, 0.5f, Vector3::Down()), "Floor", 1.5f, {3, 0, 0}},
        {"sphere starting in the wall", Physics::SphereCast({0, 1, 6}, 0.2f, Vector3::Up(), 5.0f), "", 0.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(NameOf(c.hit), c.expected);
        if (c.hit) {
            // The tolerance is wider than the 1e-3 used for rays.
            EXPECT_NEAR(c.hit->distance, c.distance, 0.02f);
            // The point is on the surface: its coordinate across the surface is exact, along it a contact point.
            if (std::string(c.expected) == "Floor")
                EXPECT_NEAR(c.hit->point.y, c.point.y, 0.02f);
            else
                EXPECT_NEAR(c.hit->point.z, c.point.z, 0.02f);
        }
    }
}

// Checks which colliders a volume touches, with the shapes placed narrowly on either side of
// contact: a sphere of radius 0.5 reaches the floor from height 0.4 but not from 0.6.
TEST_F(QueryTest, OverlapsFollowMasksAndTriggerModes) {
    using Q = QueryTriggerInteraction;
    using NameSet = std::set<std::string>;
    struct Case {
        const char* label;
        std::vector<Collider*> found;
        NameSet expected;
    };
    const Vector3 inTrigger{0.0f, 1.0f, 3.0f};
    const Vector3 byWall{0.0f, 1.0f, 5.4f};
    // OverlapBox takes half extents. Turned by 30 degrees about z, the box's lowest corner is at
    // 0.8 - (cos 30 + 0.1 * sin 30), about -0.12, just below the floor's top. The flat box reaches
    // down to 0.7 and stays clear.
    const Quaternion tilted = Quaternion::Euler(0.0f, 0.0f, 30.0f);
    const Case cases[] = {
        {"inside the trigger", Physics::OverlapSphere(inTrigger, 0.1f), {"Trigger"}},
        {"inside the trigger, ignoring triggers", Physics::OverlapSphere(inTrigger, 0.1f, kAll, Q::Ignore), {}},
        {"touching the floor", Physics::OverlapSphere({0.0f, 0.4f, 0.0f}, 0.5f), {"Floor"}},
        {"just above the floor", Physics::OverlapSphere({0.0f, 0.6f, 0.0f}, 0.5f), {}},
        {"against the wall", Physics::OverlapSphere(byWall, 0.2f), {"Wall"}},
        {"against the wall, masked", Physics::OverlapSphere(byWall, 0.2f, ~LayerMask::Of(kWallLayer)), {}},
        {"the ball", Physics::OverlapSphere({0.0f, 1.0f, -3.3f}, 0.3f), {"Ball"}},
        {"a box over trigger and wall", Physics::OverlapBox({0, 1, 4.5f}, {0.5f, 0.5f, 1.2f}), {"Trigger", "Wall"}},
        {"a turned box reaching the floor", Physics::OverlapBox({0, 0.8f, 0}, {0.1f, 1, 0.1f}, tilted), {"Floor"}},
        {"a flat box that does not", Physics::OverlapBox({0.0f, 0.8f, 0.0f}, {1.0f, 0.1f, 0.1f}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Names(c.found), c.expected);
        // The set of names hides repeats, so the raw result must also be as long as the expected
        // set.
        EXPECT_EQ(c.found.size(), c.expected.size()) << "a collider was listed twice";
    }
    EXPECT_TRUE(Physics::CheckSphere({0.0f, 0.2f, 0.0f}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({0.0f, 3.5f, 0.0f}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({0.0f, 1.0f, 3.0f}, 0.1f, kAll, Q::Ignore));
}

// Position and size are changed together without a step, and the old face at 5.5 must still be
// hit. After the step the wall is centred at z 10 and 3 deep, so its face is at 10 - 1.5 = 8.5.
TEST_F(QueryTest, MovedResizedAndRelayeredCollidersApplyAtTheNextStep) {
    wall->GetTransform().SetPosition({0.0f, 1.0f, 10.0f});
    wall->GetComponent<BoxCollider>()->size = {4.0f, 2.0f, 3.0f};
    const auto before = Physics::Raycast(kEye, Vector3::Forward(), 100.0f, kAll, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(before);
    EXPECT_NEAR(before->distance, 5.5f, 1e-3f) << "queries see the world as of the last step";
    Steps(1);
    const auto after = Physics::Raycast(kEye, Vector3::Forward(), 100.0f, kAll, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(after);
    EXPECT_NEAR(after->distance, 8.5f, 1e-3f);

    wall->SetLayer(11);
    Steps(1);
    // The mask leaves out just the new layer. If the wall still counted as being on its old layer,
    // the ray would hit it.
    EXPECT_EQ(
        NameOf(Physics::Raycast(kEye, Vector3::Forward(), 100.0f, ~LayerMask::Of(11), QueryTriggerInteraction::Ignore)),
        "");
}

// There is no call to Steps here on purpose: unlike a move or a resize, leaving and rejoining the
// world must not wait for the next step.
TEST_F(QueryTest, ADisabledColliderLeavesTheWorldAtOnce) {
    auto* box = wall->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    EXPECT_FALSE(box->IsInWorld());
    EXPECT_EQ(NameOf(Physics::Raycast(kEye, Vector3::Forward(), 100.0f, kAll, QueryTriggerInteraction::Ignore)), "");
    box->SetEnabled(true);
    EXPECT_EQ(NameOf(Physics::Raycast(kEye, Vector3::Forward(), 100.0f, kAll, QueryTriggerInteraction::Ignore)),
              "Wall");
    // Deactivating the object must have the same effect as disabling the component, although the
    // collider itself is enabled again by now.
    wall->SetActive(false);
    EXPECT_FALSE(box->IsInWorld());
    // The sphere spans z 5.4 to 5.8, where the wall was, and touches neither the floor nor the
    // trigger, so an empty result can be put down to the wall's absence.
    EXPECT_TRUE(Physics::OverlapSphere({0.0f, 1.0f, 5.6f}, 0.2f).empty());
}

// Height is the full length including the round ends: height 2 centred at y 1 puts the top at 2,
// and height 4 centred at 2 puts it at 4. Each reshaping is followed by a step before it is
// probed.
TEST_F(QueryTest, CapsuleShapeChangesAtRunTime) {
    GameObject* go = GameObject::Create("Pillar");
    go->GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 2.0f;
    capsule->center = {0.0f, 1.0f, 0.0f};
    Steps(1);
    const Vector3 above{-5.0f, 10.0f, 0.0f};
    auto hit = Physics::Raycast(above, Vector3::Down());
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);

    capsule->height = 4.0f;
    capsule->center = {0.0f, 2.0f, 0.0f};
    Steps(1);
    hit = Physics::Raycast(above, Vector3::Down());
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 4.0f, 1e-3f);

    // Height is still 4, now measured along x, so the capsule runs from -5 - 2 = -7 to -3. Had the
    // radius been added beyond the height, the near end would be at -8.
    capsule->radius = 1.0f;
    capsule->direction = CapsuleDirection::X;
    Steps(1);
    hit = Physics::Raycast({-20.0f, 2.0f, 0.0f}, Vector3::Right(), 100.0f, LayerMask::Of(0),
                           QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, -7.0f, 1e-3f);
    EXPECT_EQ(hit->collider, capsule);
}

// Two colliders under one body must each be named as the collider that was hit, while rigidbody
// and transform refer to the shared body.
TEST_F(QueryTest, ChildCollidersOfABodyAreToldApart) {
    GameObject* root = GameObject::Create("Cart");
    root->GetTransform().SetPosition({20.0f, 1.0f, 0.0f});
    auto* rb = root->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    GameObject* front = Box("Front", {20.0f, 1.0f, 2.0f}, Vector3::One());
    GameObject* back = GameObject::Create("Back");
    back->GetTransform().SetPosition({20.0f, 1.0f, -2.0f});
    back->AddComponent<SphereCollider>()->radius = 0.5f;
    // Both children are placed in world space before being parented, and the rays below expect
    // them to stay where they were, at z 2 and z -2.
    front->GetTransform().SetParent(&root->GetTransform());
    back->GetTransform().SetParent(&root->GetTransform());
    // Re-enabling takes the colliders into the body they now sit under.
    for (GameObject* go : {front, back}) {
        go->SetActive(false);
        go->SetActive(true);
    }
    Steps(1);
    const auto hitFront = Physics::Raycast({20.0f, 5.0f, 2.0f}, Vector3::Down());
    const auto hitBack = Physics::Raycast({20.0f, 5.0f, -2.0f}, Vector3::Down());
    ASSERT_TRUE(hitFront && hitBack);
    EXPECT_EQ(hitFront->collider->GetGameObject().GetName(), "Front");
    EXPECT_EQ(hitBack->collider->GetGameObject().GetName(), "Back");
    EXPECT_EQ(hitFront->rigidbody, rb);
    // With a body attached, the hit's transform is the body's, not that of the child carrying the
    // collider.
    EXPECT_EQ(hitBack->transform, &root->GetTransform());
    EXPECT_EQ(front->GetComponent<BoxCollider>()->GetAttachedRigidbody(), rb);
    EXPECT_NEAR(hitFront->point.y, 1.5f, 1e-3f);
    EXPECT_NEAR(hitBack->point.y, 1.5f, 1e-3f);

    // Moving the body carries its colliders.
    rb->MovePosition({20.0f, 3.0f, 0.0f});
    // The requested position is looked for after a step. The body rises from y 1 to 3, so the top
    // of the back sphere goes from 1.5 to 3.5.
    Steps(1);
    const auto lifted = Physics::Raycast({20.0f, 5.0f, -2.0f}, Vector3::Down());
    ASSERT_TRUE(lifted);
    EXPECT_NEAR(lifted->point.y, 3.5f, 1e-3f);
}

// The object's position is the terrain's lowest corner, not its centre, so samples 5 apart start
// at x and z -50. The spot has to lie beyond the floor, whose top at y 0 would otherwise stop the
// downward rays before they reached the ground at -2.
TEST_F(QueryTest, TerrainIsHitAtItsSampleHeights) {
    GameObject* go = GameObject::Create("Terrain");
    go->GetTransform().SetPosition({-50.0f, -2.0f, -50.0f});
    auto* terrain = go->AddComponent<TerrainCollider>();
    // 3 x 3 samples over 10 x 10 m; the middle sample at 1 (2 m), the rest at 0.
    ASSERT_TRUE(terrain->SetHeights(3, {10.0f, 2.0f, 10.0f}, {0, 0, 0, 0, 1, 0, 0, 0, 0}));
    Steps(1);
    struct Case {
        float x, z, y;
    };
    // x and z are offsets from the terrain's corner, and y is a world height. The middle sample
    // gives -2 + 1 * 2 = 0, and halfway to a neighbouring sample gives -1. The point (0.5, 0.5) is
    // flat only if its cell is split from (5, 0) to (0, 5); a split through the corner and the
    // peak would raise it to -1.8.
    const Case cases[] = {{5.0f, 5.0f, 0.0f}, {0.5f, 0.5f, -2.0f}, {2.5f, 5.0f, -1.0f}, {5.0f, 7.5f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sample at " << c.x << ", " << c.z);
        const auto hit = Physics::Raycast({-50.0f + c.x, 10.0f, -50.0f + c.z}, Vector3::Down());
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, terrain);
        EXPECT_NEAR(hit->point.y, c.y, 1e-3f);
    }
    const Bounds b = terrain->GetBounds();
    EXPECT_NEAR(b.Min().x, -50.0f, 1e-3f);
    EXPECT_NEAR(b.Max().z, -40.0f, 1e-3f);
    EXPECT_NEAR(b.Max().y, 0.0f, 1e-3f);

    // A resolution of 3 needs 9 samples, and a resolution of 1 has no cell to span. Each refusal
    // returns false, logs one error and leaves the earlier resolution in place.
    EXPECT_FALSE(terrain->SetHeights(3, {10.0f, 2.0f, 10.0f}, {0, 0, 0}));
    EXPECT_FALSE(terrain->SetHeights(1, {10.0f, 2.0f, 10.0f}, {0}));
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
    EXPECT_EQ(terrain->GetResolution(), 3);
}

// The closest point to a position outside a shape lies on its surface, and a position inside a box
// is returned unchanged, as (0.5, 1, 6) shows.
TEST_F(QueryTest, BoundsAndClosestPointsFollowTheShapes) {
    const Bounds b = wall->GetComponent<BoxCollider>()->GetBounds();
    EXPECT_NEAR((b.Min() - Vector3(-2.0f, 0.0f, 5.5f)).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((b.Max() - Vector3(2.0f, 2.0f, 6.5f)).Magnitude(), 0.0f, 1e-3f);
    auto* box = wall->GetComponent<BoxCollider>();
    EXPECT_NEAR((box->ClosestPoint({0.0f, 1.0f, 0.0f}) - Vector3(0.0f, 1.0f, 5.5f)).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((box->ClosestPoint({0.5f, 1.0f, 6.0f}) - Vector3(0.5f, 1.0f, 6.0f)).Magnitude(), 0.0f, 1e-4f);
    auto* sphere = ball->GetComponent<SphereCollider>();
    EXPECT_NEAR((sphere->ClosestPoint({0.0f, 1.0f, 0.0f}) - Vector3(0.0f, 1.0f, -3.5f)).Magnitude(), 0.0f, 1e-4f);

    // Scale reaches the shape.
    wall->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    Steps(1);
    // The wall's half width of 2 is doubled by the x scale to 4. The bounds and the ray below must
    // agree on it.
    EXPECT_NEAR(box->GetBounds().Max().x, 4.0f, 1e-3f);
    const auto side = Physics::Raycast({10.0f, 1.0f, 6.0f}, Vector3::Left(), 100.0f, LayerMask::Of(kWallLayer));
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->point.x, 4.0f, 1e-3f);
}

// Errors are matched by position in the log: the two refused meshes come first, then the box size.
// An extra error logged earlier would shift these indices, so the count is asserted before they
// are used.
TEST_F(QueryTest, BadShapeDataIsReportedWithTheObjectAndField) {
    auto* mesh = GameObject::Find("Mesh")->GetComponent<MeshCollider>();
    // Two vertices allow the indices 0 and 1, so the third index, 2, is out of range and the
    // message must point at indices[2]. The next call fails because two indices do not make a
    // whole triangle.
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}));
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1}));
    EXPECT_EQ(mesh->GetIndices().size(), 6u) << "a refused mesh keeps the previous one";
    wall->GetComponent<BoxCollider>()->size = {4.0f, -1.0f, 1.0f};
    // The negative size is set on the collider like any other value, and its error is looked for
    // after a step.
    Steps(1);
    const auto errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("'Mesh'"), std::string::npos);
    EXPECT_NE(errors[0].find("indices[2]"), std::string::npos);
    EXPECT_NE(errors[2].find("'Wall'"), std::string::npos);
    EXPECT_NE(errors[2].find("size"), std::string::npos);
}

} // namespace
} // namespace engine::test
