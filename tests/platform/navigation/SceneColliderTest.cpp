/*
 * Builds navigation meshes from the colliders of a loaded scene and queries what came out.
 * LoadScene runs a test's build function and then adds a NavMeshSource, so the colliders already
 * stand when the source appears. Each test takes the resulting mesh from the navigation world and
 * probes it with point samples and paths. The first test covers which box colliders count as level
 * geometry, the second the other collider shapes.
 */
#include "NavTestSupport.h"

#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshQuery.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationStatic.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
// Adding colliders instantiates their inline constructor, which needs the complete per-collider state.
#include "platform/physics/detail/ColliderState.h"

namespace engine::test {

namespace {
// Makes an object with a box of full extents `size` around `at`. The collider is returned so that
// a build function can still turn it into a trigger, disable it or change its marker; such changes
// are in time because the source is added only after the build function ends.
BoxCollider* Box(const char* name, const Vector3& at, const Vector3& size, bool navigationStatic = true,
                 const Quaternion& rotation = Quaternion::Identity()) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetPositionAndRotation(at, rotation);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    if (navigationStatic) go->AddComponent<NavigationStatic>();
    return box;
}

// The callback is captured by value because the scene source holds on to it. A failed ASSERT_TRUE
// here leaves only this function, so the tests check the mesh again themselves.
void LoadScene(Engine& engine, std::function<void()> build) {
    engine.GetSceneManager().AddScene("Colliders", std::make_shared<FunctionSceneSource>([build](Scene&) {
                                          build();
                                          GameObject::Create("Navigation")->AddComponent<NavMeshSource>();
                                      }));
    ASSERT_TRUE(engine.GetSceneManager().LoadSceneNow("Colliders"));
}
} // namespace

TEST_F(NavTest, SourceBuildsFromTheBoxCollidersMarkedNavigationStatic) {
    LoadScene(engine, [] {
        // The top face lies at y 0: -0.1 plus half of 0.2.
        Box("Floor", {10, -0.1f, 10}, {20, 0.2f, 20});
        // Spans x 0 to 14, so with the wall end from 17 to 20 the one opening is x 14 to 17.
        Box("Wall", {7, 1, 10}, {14, 2, 0.4f});
        // Turned a quarter about +Y: its 3 m local depth lies along world x.
        Box("Wall end", {18.5f, 1, 10}, {0.4f, 2, 3}, true, Quaternion::Euler(0, 90, 0));
        Box("Unmarked crate", {5, 1, 5}, {2, 2, 2}, false);
        Box("Trigger", {15, 1, 3}, {2, 2, 2})->isTrigger = true;
        Box("Switched off", {3, 1, 15}, {2, 2, 2})->SetEnabled(false);
        // The top face is at 0.15 + 0.3 / 2 = 0.3, the height at which it is sampled below.
        Box("Blocker", {10, 0.15f, 16}, {2, 0.3f, 2})->GetComponent<NavigationStatic>()->area = 0;
    });
    const auto mesh = World().GetNavMesh();
    ASSERT_TRUE(mesh);
    const NavMeshQuery q(mesh);

    // The boxes reach 1 m from their middles, so a hit within 0.2 m means there is mesh where the
    // box stands, not just beside it.
    EXPECT_TRUE(q.SamplePosition({5, 0, 5}, 0.2f)) << "the unmarked crate is no level geometry";
    EXPECT_TRUE(q.SamplePosition({15, 0, 3}, 0.2f)) << "triggers are left out";
    EXPECT_TRUE(q.SamplePosition({3, 0, 15}, 0.2f)) << "disabled colliders are left out";
    EXPECT_FALSE(q.SamplePosition({10, 0.3f, 16}, 0.25f)) << "area 0 blocks";
    EXPECT_FALSE(q.SamplePosition({18.5f, 0, 10}, 0.25f)) << "the turned wall end closes x 17 to 20";

    const NavMeshPath path = q.CalculatePath({5, 0, 5}, {5, 0, 15});
    ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
    bool throughGap = false;
    // One corner strictly inside the gap and within 1 m of the wall's line at z 10 is enough to
    // show the detour.
    for (const Vector3& c : path.corners)
        throughGap |= c.x > 14.0f && c.x < 17.0f && std::abs(c.z - 10.0f) < 1.0f;
    EXPECT_TRUE(throughGap);
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

TEST_F(NavTest, SourceTakesTerrainMeshSphereAndCapsuleColliders) {
    LoadScene(engine, [] {
        GameObject* ground = GameObject::Create("Terrain");
        ground->AddComponent<NavigationStatic>();
        // 20 m square rising 1 m toward +z: heights 0 to 0.1 of a 10 m height scale.
        std::vector<float> heights;
        // Samples go row by row, x fastest, 5 m apart. Row 2 lies at z 10 and holds 0.05, which is
        // 0.5 m after scaling: the height expected of the slope sample below.
        for (int z = 0; z < 5; ++z)
            for (int x = 0; x < 5; ++x)
                heights.push_back(0.025f * static_cast<float>(z));
        ASSERT_TRUE(ground->AddComponent<TerrainCollider>()->SetHeights(5, {20, 10, 20}, heights));

        GameObject* deck = GameObject::Create("Deck");
        deck->GetTransform().SetPosition({30, 3, 0});
        deck->AddComponent<NavigationStatic>();
        // Two triangles wound like those of AddFloor, so the deck faces up. It covers x 30 to 40
        // and z 0 to 10 at y 3.
        ASSERT_TRUE(deck->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}},
                                                                {0, 1, 2, 0, 2, 3}));

        GameObject* ball = GameObject::Create("Ball");
        ball->GetTransform().SetPosition({5, 1, 5});
        ball->AddComponent<NavigationStatic>();
        // The bottom reaches y -0.5, below the terrain's 0.25 at z 5. At that height the ball is
        // about 1.3 m in radius, wider than the 0.5 m search below.
        ball->AddComponent<SphereCollider>()->radius = 1.5f;

        GameObject* trunk = GameObject::Create("Trunk");
        trunk->GetTransform().SetPosition({10, 0.8f, 15});
        trunk->AddComponent<NavigationStatic>();
        auto* capsule = trunk->AddComponent<CapsuleCollider>();
        capsule->radius = 0.5f;
        capsule->height = 30.0f;
        // Lying along x, the 30 m capsule runs from x -5 to 25 and so passes both edges of the 20
        // m terrain, leaving no way round its ends.
        capsule->direction = CapsuleDirection::X;
    });
    const auto mesh = World().GetNavMesh();
    ASSERT_TRUE(mesh);
    const NavMeshQuery q(mesh);

    const auto slope = q.SamplePosition({10, 0.5f, 10}, 0.3f);
    ASSERT_TRUE(slope);
    EXPECT_NEAR(slope->position.y, 0.5f, 0.15f);
    const auto deck = q.SamplePosition({35, 3, 5}, 0.3f);
    ASSERT_TRUE(deck);
    EXPECT_NEAR(deck->position.y, 3.0f, 0.15f);
    EXPECT_FALSE(q.SamplePosition({5, 0.25f, 5}, 0.5f)) << "no ground under the ball";
    EXPECT_EQ(q.CalculatePath({10, 0.6f, 12}, {10, 0.9f, 18}).status, NavMeshPathStatus::PathPartial)
        << "the trunk lies across the whole terrain";
}

} // namespace engine::test
