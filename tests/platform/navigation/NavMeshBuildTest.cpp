/*
 * Builds small hand-made levels and checks which input the builder accepts, what it treats as
 * walkable and how its surface fits the agent. Ramp, StepUp and UnderSlab each turn one
 * measurement into a level; the latter two also build it and return the status of a path across
 * the obstacle, where complete means the agent gets past and partial that it is stopped. Refused
 * input must give no data and an error naming the field, whereas geometry without a walkable
 * surface still gives a mesh, an empty one.
 */
#include "NavTestSupport.h"

#include "platform/navigation/NavMeshQuery.h"

#include <cmath>
#include <functional>
#include <limits>

namespace engine::test {

namespace {
/// A ramp 6 m wide and 6 m long rising along +z from the floor's far edge at `degrees`, on a 10 m floor.
NavMeshGeometry Ramp(float degrees) {
    NavMeshGeometry g;
    AddFloor(g, 0, 0, 6, 10);
    // The 6 m are measured along the slope: at 30 degrees d is 5.2 m and h is 3 m.
    const float d = 6.0f * std::cos(degrees * Mathf::Deg2Rad);
    const float h = 6.0f * std::sin(degrees * Mathf::Deg2Rad);
    // Both triangles run clockwise seen from above, the winding that makes a face walkable.
    g.AddTriangle({0, 0, 10}, {0, h, 10 + d}, {6, h, 10 + d});
    g.AddTriangle({0, 0, 10}, {6, h, 10 + d}, {6, 0, 10});
    return g;
}

/// Path status from the low floor to the top of a step `height` m high.
NavMeshPathStatus StepUp(float height) {
    NavMeshGeometry g;
    AddFloor(g, 0, 0, 20, 10);
    // Given as centre and full size: for a height of 0.3 the centre is at 0.15 and the box fills y
    // 0 to 0.3. It covers x 10 to 20 over the floor's whole depth, so the target can only be
    // reached over the step.
    g.AddBox(Matrix4x4::Identity(), {15, height * 0.5f, 5}, {10, height, 10});
    auto data = NavMeshBuilder::Build(g, {}, "step");
    EXPECT_TRUE(data);
    return NavMeshQuery(data).CalculatePath({2, 0, 5}, {18, height, 5}).status;
}

/// Path status along a 20 m floor that passes under a slab whose underside is `clearance` m up.
NavMeshPathStatus UnderSlab(float clearance) {
    NavMeshGeometry g;
    AddFloor(g, 0, 0, 20, 10);
    // The slab is 0.2 m thick, so a centre 0.1 above the clearance puts its underside exactly
    // there. It spans z -1 to 11, past both sides of the floor, which leaves no way round.
    g.AddBox(Matrix4x4::Identity(), {10, clearance + 0.1f, 5}, {4, 0.2f, 12});
    auto data = NavMeshBuilder::Build(g, {}, "slab");
    EXPECT_TRUE(data);
    return NavMeshQuery(data).CalculatePath({2, 0, 5}, {18, 0, 5}).status;
}
} // namespace

TEST_F(NavTest, FloorBuildsOneTileWhoseSurfaceKeepsTheAgentRadiusFromItsEdges) {
    auto data = NavMeshBuilder::Build(Floor(), {}, "floor");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->TileCount(), 1);
    EXPECT_GT(data->PolygonCount(), 0);
    EXPECT_EQ(data->GetBounds().Min(), Vector3(0, 0, 0));
    EXPECT_EQ(data->GetBounds().Max(), Vector3(20, 0, 20));
    const NavMeshQuery q(data);
    const auto middle = q.SamplePosition({10, 0, 10}, 0.5f);
    ASSERT_TRUE(middle);
    EXPECT_LT(middle->distance, 0.15f) << "within a voxel of the floor";
    EXPECT_EQ(middle->area, 1);
    for (const Vector3& outside : {Vector3{-2, 0, 10}, Vector3{22, 0, 10}, Vector3{10, 0, -2}, Vector3{10, 0, 22}}) {
        const auto rim = q.SamplePosition(outside, 3.0f);
        ASSERT_TRUE(rim) << outside.ToString();
        // Each point lies 2 m beyond an edge, so the rest of the distance is the strip kept free:
        // a rim at x = 0.6 is 2.6 m from x = -2 and gives 0.6. Rounding to whole cells can widen
        // the strip, hence the 0.3 of slack.
        const float inset = rim->distance - 2.0f;
        EXPECT_GE(inset, 0.5f - 0.01f) << outside.ToString() << ": the rim keeps the agent radius from the edge";
        EXPECT_LE(inset, 0.5f + 0.3f) << outside.ToString();
    }
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

TEST_F(NavTest, MalformedSettingsAreRefusedNamingTheFieldAndValue) {
    struct Case {
        std::function<void(NavMeshBuildSettings&)> change;
        const char* message;
    };
    // Each case spoils one field of the defaults. The NaN case expects no value in the text, as
    // its spelling depends on the formatting. Seven vertices exceed the six a Detour polygon can
    // store, and a tileSize of 8 is refused although 0 is accepted as a request for a single tile.
    const Case cases[] = {
        {[](auto& s) { s.cellSize = 0.0f; }, "test level: NavMeshBuildSettings.cellSize is 0"},
        {[](auto& s) { s.cellHeight = -0.1f; }, "NavMeshBuildSettings.cellHeight is -0.1"},
        {[](auto& s) { s.agentRadius = -1.0f; }, "NavMeshBuildSettings.agentRadius is -1"},
        {[](auto& s) { s.agentHeight = std::numeric_limits<float>::quiet_NaN(); },
         "NavMeshBuildSettings.agentHeight is"},
        {[](auto& s) { s.agentHeight = 0.2f; }, "NavMeshBuildSettings.agentHeight is 0.2; it must span at least 3"},
        {[](auto& s) { s.maxSlope = 90.0f; }, "NavMeshBuildSettings.maxSlope is 90"},
        {[](auto& s) { s.maxVertsPerPolygon = 7; }, "NavMeshBuildSettings.maxVertsPerPolygon is 7"},
        {[](auto& s) { s.tileSize = 8; }, "NavMeshBuildSettings.tileSize is 8"},
        {[](auto& s) { s.detailSampleDistance = -1.0f; }, "NavMeshBuildSettings.detailSampleDistance is -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        log.Clear();
        NavMeshBuildSettings s;
        c.change(s);
        EXPECT_FALSE(NavMeshBuilder::Build(Floor(), s, "test level"));
        ASSERT_EQ(log.Messages(LogType::Error).size(), 1u);
        EXPECT_TRUE(log.Contains(LogType::Error, c.message)) << log.Messages(LogType::Error)[0];
    }
}

TEST_F(NavTest, MalformedGeometryIsRefusedNamingTheFieldAndValue) {
    struct Case {
        std::function<void(NavMeshGeometry&)> change;
        const char* message;
    };
    // The numbers in the messages rest on Floor() having two triangles with 6 vertices, 6 indices
    // and 2 areas: one index more gives 7, one area fewer leaves 1. Detour's area ids end at 63,
    // so 64 is the first one out of range.
    const Case cases[] = {
        {[](auto& g) { g.indices.push_back(0); }, "test level: NavMeshGeometry.indices has 7 entries"},
        {[](auto& g) { g.indices[2] = 9; }, "NavMeshGeometry.indices[2] is 9; there are 6 vertices"},
        {[](auto& g) { g.indices[4] = -1; }, "NavMeshGeometry.indices[4] is -1"},
        {[](auto& g) { g.areas.pop_back(); }, "NavMeshGeometry.areas has 1 entries; it needs one per triangle (2)"},
        {[](auto& g) { g.areas[1] = 64; }, "NavMeshGeometry.areas[1] is 64"},
        {[](auto& g) { g.vertices[3].y = std::numeric_limits<float>::infinity(); }, "NavMeshGeometry.vertices[3] is"},
        {[](auto& g) { g = {}; }, "test level: NavMeshGeometry has no triangles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        log.Clear();
        NavMeshGeometry g = Floor();
        c.change(g);
        EXPECT_FALSE(NavMeshBuilder::Build(g, {}, "test level"));
        EXPECT_TRUE(log.Contains(LogType::Error, c.message));
    }
}

TEST_F(NavTest, SlopesSteeperThanMaxSlopeAreNotWalkable) {
    struct Case {
        float degrees;
        float maxSlope;
        bool walkable;
    };
    // Voxels lift a slope's surface by up to two cell heights, hence the loose sampling distance.
    for (const Case& c :
         {Case{20, 45, true}, Case{30, 45, true}, Case{55, 45, false}, Case{70, 45, false}, Case{30, 20, false}}) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees with maxSlope " << c.maxSlope);
        NavMeshBuildSettings s;
        // 30 degrees is tried with both 45 and 20, which shows that this setting decides and not a
        // fixed limit.
        s.maxSlope = c.maxSlope;
        auto data = NavMeshBuilder::Build(Ramp(c.degrees), s, "ramp");
        ASSERT_TRUE(data);
        // Halfway up the ramp, which is 3 m from the floor's edge at any angle, so within 0.7 m
        // the floor cannot answer in its place. At 55 degrees the point is 1.7 m along and 2.5 m
        // up.
        const float d = 3.0f * std::cos(c.degrees * Mathf::Deg2Rad);
        const float h = 3.0f * std::sin(c.degrees * Mathf::Deg2Rad);
        EXPECT_EQ(NavMeshQuery(data).SamplePosition({3, h, 10 + d}, 0.7f).has_value(), c.walkable);
    }
}

TEST_F(NavTest, DownwardFacingTrianglesAreNotWalkable) {
    NavMeshGeometry g;
    g.AddTriangle({0, 0, 0}, {20, 0, 20}, {0, 0, 20}); // counter-clockwise seen from above
    g.AddTriangle({0, 0, 0}, {20, 0, 0}, {20, 0, 20});
    auto data = NavMeshBuilder::Build(g, {}, "upside down");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->PolygonCount(), 0);
    EXPECT_TRUE(log.Contains(LogType::Warning, "upside down: the geometry has no surface"));
}

TEST_F(NavTest, StepsUpToTheClimbHeightAndGapsOfTheAgentHeightArePassable) {
    // The values bracket the default agent: a step of 0.3 m is climbed and one of 0.6 is not, and
    // 2.4 m of headroom is enough where 1.5 is not.
    EXPECT_EQ(StepUp(0.3f), NavMeshPathStatus::PathComplete);
    EXPECT_EQ(StepUp(0.6f), NavMeshPathStatus::PathPartial);
    EXPECT_EQ(UnderSlab(2.4f), NavMeshPathStatus::PathComplete);
    EXPECT_EQ(UnderSlab(1.5f), NavMeshPathStatus::PathPartial);
}

TEST_F(NavTest, AreaZeroBlocksWithoutBeingWalkable) {
    for (std::uint8_t area : {kNavAreaWalkable, std::uint8_t{5}, kNavAreaNotWalkable}) {
        SCOPED_TRACE(static_cast<int>(area));
        NavMeshGeometry g = Floor();
        // Low enough to step onto (0.3 m), so only its area keeps agents off it.
        g.AddBox(Matrix4x4::Identity(), {10, 0.15f, 10}, {4, 0.3f, 20}, area);
        auto data = NavMeshBuilder::Build(g, {}, "block");
        ASSERT_TRUE(data);
        const NavMeshQuery q(data);
        // The floor beside the box is 2 m away, beyond the 0.2 m reach, and cannot stand in for
        // the top.
        const auto top = q.SamplePosition({10, 0.3f, 10}, 0.2f);
        const NavMeshPath across = q.CalculatePath({2, 0, 10}, {18, 0, 10});
        if (area == kNavAreaNotWalkable) {
            EXPECT_FALSE(top);
            EXPECT_EQ(across.status, NavMeshPathStatus::PathPartial);
        } else {
            ASSERT_TRUE(top);
            EXPECT_EQ(top->area, area);
            EXPECT_EQ(across.status, NavMeshPathStatus::PathComplete);
        }
    }
}

TEST_F(NavTest, TiledAndSingleTileBuildsGiveTheSamePaths) {
    NavMeshGeometry g;
    AddFloor(g, 0, 0, 100, 100);
    AddWallAlongX(g, 0, 90, 50);
    NavMeshBuildSettings tiled;
    // With cells of 0.25 m this makes 16 m tiles; the 0 below asks for one tile over everything.
    tiled.tileSize = 64;
    NavMeshBuildSettings single;
    single.tileSize = 0;
    auto a = NavMeshBuilder::Build(g, tiled, "tiled");
    auto b = NavMeshBuilder::Build(g, single, "single");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->TileCount(), 49); // 100 m / 16 m per tile, rounded up, squared
    EXPECT_EQ(b->TileCount(), 1);
    const NavMeshPath pa = NavMeshQuery(a).CalculatePath({5, 0, 5}, {5, 0, 95});
    const NavMeshPath pb = NavMeshQuery(b).CalculatePath({5, 0, 5}, {5, 0, 95});
    ASSERT_EQ(pa.status, NavMeshPathStatus::PathComplete);
    ASSERT_EQ(pb.status, NavMeshPathStatus::PathComplete);
    // Round the wall's open end at x = 90: about 2 x hypot(85, 45).
    EXPECT_NEAR(pa.Length(), 2.0f * std::hypot(85.5f, 45.0f), 2.0f);
    // Tile borders cut the polygons in other places, so the two lengths need to agree only within
    // 1 percent.
    EXPECT_NEAR(pa.Length(), pb.Length(), 0.01f * pb.Length());
}

TEST_F(NavTest, ShapeHelpersGiveWalkableTopsAndBlockingSides) {
    NavMeshGeometry g = Floor();
    // A box whose top is walkable, mirrored on x: the mirroring must not turn its faces inward.
    const Matrix4x4 mirrored = Matrix4x4::TRS({5, 0, 5}, Quaternion::Identity(), {-1, 1, 1});
    // The transform moves the centre to (5, 0.5, 5), so the box covers 2 to 8 on x and z with its
    // top at y = 1.
    g.AddBox(mirrored, {0, 0.5f, 0}, {6, 1, 6});
    // The sphere reaches 0.5 m below the floor and cuts it in a circle of radius 1.12 m. The agent
    // radius widens the blocked area further, so a 0.5 m search from the middle finds nothing.
    g.AddSphere(Matrix4x4::Identity(), {15, 1, 5}, 1.5f);
    g.AddCapsule(Matrix4x4::Identity(), {10, 0.5f, 15}, 0.5f, 30.0f, 0); // lying along x across the floor
    const float heights[] = {0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f};
    NavMeshGeometry hill;
    hill.AddHeightfield(Matrix4x4::TRS({30, 0, 0}, Quaternion::Identity(), Vector3::One()), 3, 3, heights, 5, 5);
    // The hill's indices must end up past the vertices already in g, or its triangles would join
    // points of the other shapes.
    g.Append(hill);
    auto data = NavMeshBuilder::Build(g, {}, "shapes");
    ASSERT_TRUE(data);
    const NavMeshQuery q(data);

    const auto boxTop = q.SamplePosition({5, 1, 5}, 0.2f);
    ASSERT_TRUE(boxTop);
    EXPECT_NEAR(boxTop->position.y, 1.0f, 0.15f);
    EXPECT_FALSE(q.SamplePosition({15, 0, 5}, 0.5f)) << "no floor under the sphere";
    EXPECT_EQ(q.CalculatePath({10, 0, 12}, {10, 0, 18}).status, NavMeshPathStatus::PathPartial)
        << "the capsule spans the floor";
    // The nine samples are 5 m apart and moved 30 m along x, so the middle one, of height 0.5,
    // lands at (35, 5).
    const auto slope = q.SamplePosition({35, 0.5f, 5}, 0.3f);
    ASSERT_TRUE(slope) << "the height grid rises 1 m over 10 m";
    EXPECT_NEAR(slope->position.y, 0.5f, 0.15f);
}

} // namespace engine::test
