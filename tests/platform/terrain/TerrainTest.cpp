// The Terrain component: the engine's list of active terrains, the collider it feeds from its data (and what
// queries and navigation then see), and what the render read-out shows of it.

#include "TerrainTestSupport.h"

#include "platform/navigation/NavMeshQuery.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/RenderScene.h"
#include "platform/render/camera/Camera.h"
// Adding colliders instantiates their inline constructor, which needs the complete per-collider state.
#include "platform/physics/detail/ColliderState.h"

#include <algorithm>

namespace engine::test {
namespace {

// Gives the names in the list's own order, so a comparison checks both who is in it and where, and
// a failure prints readable names.
std::vector<std::string> ActiveNames() {
    std::vector<std::string> names;
    for (const Terrain* t : Terrain::GetActiveTerrains())
        names.push_back(t->GetGameObject().GetName());
    return names;
}

TEST_F(TerrainTest, ActiveTerrainsAreTheSwitchedOnOnesInTheOrderTheyWereSwitchedOn) {
    auto data = std::make_unique<TerrainData>();
    Terrain* a = MakeTerrain("A", {0, 0, 0}, data.get());
    Terrain* b = MakeTerrain("B", {100, 0, 0}, data.get());
    Terrain* c = MakeTerrain("C", {200, 0, 0}, nullptr);
    EXPECT_EQ(ActiveNames(), (std::vector<std::string>{"A", "B", "C"})) << "with or without data";
    EXPECT_EQ(Terrain::GetActiveTerrains().front(), a);

    b->SetEnabled(false);
    EXPECT_EQ(ActiveNames(), (std::vector<std::string>{"A", "C"}));
    b->SetEnabled(true);
    EXPECT_EQ(ActiveNames(), (std::vector<std::string>{"A", "C", "B"})) << "switched on again: last";
    // Switching off the whole object must take the terrain out just as disabling the component did
    // for B.
    c->GetGameObject().SetActive(false);
    EXPECT_EQ(ActiveNames(), (std::vector<std::string>{"A", "B"}));
    Object::Destroy(&a->GetGameObject());
    // The list is read after a frame has run, so the test does not depend on Destroy taking effect
    // at once. The pointer a is not used again after this.
    engine.RunFrames(1);
    EXPECT_EQ(ActiveNames(), (std::vector<std::string>{"B"}));
    // C was second to last switched on before, but returns behind B: a terrain's old place is not
    // remembered, whichever way it was switched off.
    c->GetGameObject().SetActive(true);
    EXPECT_EQ(ActiveNames(), (std::vector<std::string>{"B", "C"}));
}

TEST_F(TerrainTest, TheColliderTakesItsHeightsFromTheDataAndFollowsTheirChanges) {
    // A plane rising 3 m along +X and 1 m along +Z over 30 x 20 m (scale 4 m): bilinear heights and the collider's
    // triangles agree everywhere on it.
    const auto ramp = [](int x, int z) { return 0.75f * x / 4.0f + 0.25f * z / 4.0f; };
    // Five samples per side make 4 x 4 cells of 7.5 x 5 m. With the corner at (-10, 2, 5) the
    // ground spans x -10 to 20 and z 5 to 25, and rises from 2 m to 6 m.
    auto data = MakeData(5, {30, 4, 20}, ramp);
    GameObject* go = GameObject::Create("Ground");
    go->GetTransform().SetPosition({-10, 2, 5});
    // The collider is added before the terrain and the data comes last, so nothing has been there
    // to copy until the step below.
    auto* collider = go->AddComponent<TerrainCollider>();
    Terrain* terrain = go->AddComponent<Terrain>();
    terrain->terrainData = AssetRef<TerrainData>(data.get());
    EXPECT_EQ(collider->GetResolution(), 0) << "nothing yet: the data came after the terrain was switched on";
    // Counts the lines physics draws for its shapes. It tells whether the shape was really built,
    // which the collider's resolution alone does not.
    const auto wireframe = [&] { return engine.GetService<PhysicsWorld>().DebugLines().size(); };
    EXPECT_EQ(wireframe(), 0u);
    engine.StepWithFixedSteps(1); // fed before the step, built by the step
    ASSERT_EQ(collider->GetResolution(), 5);
    EXPECT_EQ(wireframe(), 4u * 4u * 2u * 3u) << "three lines per triangle, two triangles per cell: what F3 shows";
    EXPECT_EQ(collider->GetSize(), data->GetSize());
    EXPECT_EQ(collider->GetHeights(), data->GetHeights());

    // Compares the collider with the terrain at one place: a ray from y 50, well above the highest
    // ground at 6 m, must meet this collider at the height the terrain reports.
    const auto hitsAt = [&](float x, float z) {
        SCOPED_TRACE(::testing::Message() << "ray down at " << x << ", " << z);
        const auto hit = Physics::Raycast({x, 50, z}, Vector3::Down());
        EXPECT_TRUE(hit);
        // EXPECT_TRUE does not end the function, so a miss has to leave before the empty hit is
        // read.
        if (!hit) return;
        EXPECT_EQ(hit->collider, collider);
        EXPECT_NEAR(hit->point.y, terrain->SampleHeight({x, 0, z}), 1e-3f);
    };
    struct Point {
        float x, z, height;
    };
    // Near the two corners (a ray right on the grid's edge may pass it), the centre, and between samples.
    const Point points[] = {
        {-9.5f, 5.5f, 2.075f}, {19.5f, 24.5f, 5.925f}, {5, 15, 4}, {-3.7f, 11.2f, 2 + 0.63f + 0.31f}};
    // The terrain is held against a height worked out by hand, and the ray against the terrain, so
    // the two cannot be wrong together. For (-3.7, 11.2) the height is 2 + 6.3 / 30 x 3 + 6.2 / 20
    // x 1 = 2.94.
    for (const Point& p : points) {
        EXPECT_NEAR(terrain->SampleHeight({p.x, 0, p.z}), p.height, 1e-4f) << p.x << ", " << p.z;
        hitsAt(p.x, p.z);
    }

    // New heights and a new size reach the collider before the next step.
    ASSERT_TRUE(data->SetHeights(2, {1, 1, 1, 1}));
    // Two changes before one step: that step must bring both across. Full heights at the old scale
    // would put the ground at 2 + 4 = 6 m; with the new size it is 2 + 2 = 4 m.
    ASSERT_TRUE(data->SetSize({30, 2, 20}));
    engine.StepWithFixedSteps(1);
    EXPECT_EQ(collider->GetResolution(), 2);
    hitsAt(5, 15);
    EXPECT_NEAR(terrain->SampleHeight({5, 0, 15}), 4.0f, 1e-4f);

    // Other data, or a collider added later, are fed too; an unchanged terrain is not fed again.
    auto flat = MakeData(3, {30, 4, 20}, [](int, int) { return 0.0f; });
    terrain->terrainData = AssetRef<TerrainData>(flat.get());
    engine.StepWithFixedSteps(1);
    EXPECT_EQ(collider->GetResolution(), 3);
    // Sets the collider directly while the terrain's data still has 3 samples per side. If the
    // terrain fed it on every step, the resolution would go back to 3.
    ASSERT_TRUE(collider->SetHeights(2, {30, 4, 20}, {0.5f, 0.5f, 0.5f, 0.5f}));
    engine.StepWithFixedSteps(1);
    EXPECT_EQ(collider->GetResolution(), 2) << "what the game set on the collider stays until the data changes";
}

TEST_F(TerrainTest, AColliderBesideATerrainWithoutDataKeepsItsOwnHeights) {
    GameObject* go = GameObject::Create("Own");
    auto* collider = go->AddComponent<TerrainCollider>();
    // The collider gets its heights before the terrain exists, so a terrain that fed empty data
    // would wipe them. The ground then lies at 1 x 2 = 2 m, where the ray has to hit.
    ASSERT_TRUE(collider->SetHeights(2, {10, 2, 10}, {1, 1, 1, 1}));
    go->AddComponent<Terrain>();
    engine.StepWithFixedSteps(1);
    EXPECT_EQ(collider->GetResolution(), 2);
    const auto hit = Physics::Raycast({5, 10, 5}, Vector3::Down());
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

TEST_F(TerrainTest, ATerrainInASceneFileIsInTheNavigationMeshBuiltEarlierInTheSameScene) {
    // 20 x 20 m rising 2 m toward +Z. The navigation source comes first, so it wakes (and builds) before the terrain.
    const std::vector<float> heights = Grid(9, [](int, int z) { return 0.25f * static_cast<float>(z) / 8.0f; });
    // The highest value is 0.25, and 0.25 x 8 m gives the rise of 2 m. Set at y 1, the ground runs
    // from 1 m at z -10 to 3 m at z 10.
    Write("data/slope.asset.json", R"({"type": "TerrainData", "assetId": "terrain.slope", "fields": {
        "heightmapResolution": 9, "size": [20, 8, 20], "heights": )" +
                                       JsonList(heights) + "}}");
    const auto source = LoadScene("Slope", R"({"objects": [
        {"id": 1, "name": "Navigation", "components": [{"type": "NavMeshSource", "id": 2}]},
        {"id": 3, "name": "Ground", "transform": {"position": [-10, 1, -10]}, "components": [
            {"type": "Terrain", "id": 4, "fields": {"terrainData": {"$asset": "terrain.slope"}}},
            {"type": "TerrainCollider", "id": 5},
            {"type": "NavigationStatic", "id": 6}]}]})");
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    const auto mesh = engine.GetService<NavigationWorld>().GetNavMesh();
    ASSERT_TRUE(mesh);
    const NavMeshQuery query(mesh);
    // at() throws on an empty list, so a terrain that failed to switch on ends the test with a
    // clear error.
    const Terrain* terrain = Terrain::GetActiveTerrains().at(0);
    for (const Vector3 p : {Vector3{0, 0, -6}, Vector3{0, 0, 0}, Vector3{4, 0, 6}}) {
        SCOPED_TRACE(::testing::Message() << p.x << ", " << p.z);
        const float ground = terrain->SampleHeight(p);
        // The search starts at the terrain's own height, 1.4 m, 2 m and 2.6 m for the three
        // points. A mesh built without the slope would not follow these. The tolerance of 0.3 m
        // leaves room for a navigation mesh that only approximates the ground.
        const auto hit = query.SamplePosition({p.x, ground, p.z}, 0.5f);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->position.y, ground, 0.3f);
    }
    // The terrain ends at z 10, so this point is 5 m past it, far more than the search distance of
    // 0.5 m.
    EXPECT_FALSE(query.SamplePosition({0, 1, 15}, 0.5f)) << "nothing beyond the terrain";
}

TEST_F(TerrainTest, TheRenderReadOutShowsATerrainToTheCamerasThatSeeIt) {
    // A single peak in the middle: full height there, 0 elsewhere. It makes the bounds reach y 5
    // although the corners are flat.
    auto data = MakeData(3, {20, 5, 20}, [](int x, int z) { return x == 1 && z == 1 ? 1.0f : 0.0f; });
    data->terrainLayers.resize(2);
    Write("data/sand.asset.json", R"({"type": "TerrainLayer", "assetId": "terrainLayer.sand",
        "fields": {"diffuseTexture": "textures/sand.png", "tileSize": [2, 3], "tileOffset": [0.5, 0]}})");
    data->terrainLayers[0] = Assets().Load<TerrainLayer>("terrainLayer.sand");
    ASSERT_TRUE(data->SetAlphamaps({2, 2, 2, {1, 0, 0, 1, 1, 0, 0, 1}}));
    Terrain* terrain = MakeTerrain("Field", {-10, 0, 30}, data.get());
    // Stands ahead of the first camera as well, so its absence below comes from having no data.
    Terrain* bare = MakeTerrain("Bare", {-10, 0, 60}, nullptr);

    GameObject* eye = GameObject::Create("Eye");
    eye->GetTransform().SetPosition({0, 10, 0});
    eye->GetTransform().LookAt({0, 0, 40});
    Camera* ahead = eye->AddComponent<Camera>();
    GameObject* back = GameObject::Create("Back");
    back->GetTransform().SetPosition({0, 10, 0});
    back->GetTransform().LookAt({0, 0, -40});
    // The depth puts this camera after the other one, so index 0 below is the one looking at the
    // terrains and index 1 the one looking away.
    back->AddComponent<Camera>()->depth = 1.0f;

    // The return type is plain auto, so the list is copied. The result stays usable after the
    // scene is built anew, and also when the scene passed in is a temporary.
    const auto terrainsOf = [](const RenderScene& scene, std::size_t camera) {
        return scene.GetCameras().at(camera).terrains;
    };
    RenderScene scene = RenderScene::Build();
    ASSERT_EQ(scene.GetCameras().size(), 2u);
    const auto seen = terrainsOf(scene, 0);
    ASSERT_EQ(seen.size(), 1u) << "the one with data, in view";
    const TerrainItem& item = seen[0];
    EXPECT_EQ(item.terrain, terrain);
    EXPECT_EQ(item.surface.mesh, data->GetSurfaceMesh());
    // The terrain's corner is the origin of its mesh: (1, 2, 3) + (-10, 0, 30) = (-9, 2, 33).
    EXPECT_EQ(item.surface.localToWorld.MultiplyPoint3x4({1, 2, 3}), Vector3(-9, 2, 33));
    EXPECT_EQ(item.worldBounds.Min(), Vector3(-10, 0, 30));
    EXPECT_EQ(item.worldBounds.Max(), Vector3(10, 5, 50));
    EXPECT_GT(item.viewDepth, 0.0f);
    EXPECT_EQ(item.surface.size, Vector3(20, 5, 20));
    ASSERT_EQ(item.surface.layers.size(), 2u);
    EXPECT_EQ(item.surface.layers[0].texture, data->terrainLayers[0]->diffuseTexture);
    EXPECT_EQ(item.surface.layers[0].tileSize, Vector2(2, 3));
    EXPECT_EQ(item.surface.layers[0].tileOffset, Vector2(0.5f, 0));
    EXPECT_FALSE(item.surface.layers[1].texture) << "an empty layer draws white";
    EXPECT_EQ(item.surface.splatMaps, data->GetSplatTextures());
    EXPECT_TRUE(terrainsOf(scene, 1).empty()) << "behind the second camera";
    ASSERT_EQ(scene.GetTerrainShadowCasters().size(), 1u);
    EXPECT_EQ(scene.GetTerrainShadowCasters()[0].terrain, terrain);

    // The culling mask, castShadows and switching off each take it out of their lists.
    terrain->GetGameObject().SetLayer(5);
    // Clears bit 5 and leaves the others set, so this camera skips layer 5 alone. The mask takes
    // the terrain out of the camera's list, castShadows out of the shadow casters.
    ahead->cullingMask = ~(1u << 5);
    terrain->castShadows = false;
    // A RenderScene holds what was true when it was built, so each change needs a new one to show.
    scene = RenderScene::Build();
    EXPECT_TRUE(terrainsOf(scene, 0).empty());
    EXPECT_TRUE(scene.GetTerrainShadowCasters().empty());
    // The mask is opened again first, so that the empty list that follows can come only from
    // switching the terrain off.
    ahead->cullingMask = ~0u;
    terrain->SetEnabled(false);
    EXPECT_TRUE(terrainsOf(RenderScene::Build(), 0).empty());
    (void)bare;
}

} // namespace
} // namespace engine::test
