/*
 * Checks the answers of NavMeshQuery on small levels, from nearest points and rays to paths and
 * random points, and then that the static NavMesh functions agree with a direct query on the
 * world's active mesh. Built makes the data straight from geometry, so most tests query it without
 * activating a mesh. The levels with an island hold a second surface that no path reaches, which
 * separates points that exist from points that can be walked to. Expected positions keep the agent
 * radius from edges, and tolerances allow for the rounding to voxels.
 */
#include "NavTestSupport.h"

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshQuery.h"

#include <cmath>
#include <optional>
#include <set>

namespace engine::test {

namespace {
std::shared_ptr<NavMeshData> Built(const NavMeshGeometry& g) {
    auto data = NavMeshBuilder::Build(g, {}, "query level");
    EXPECT_TRUE(data);
    return data;
}
} // namespace

TEST_F(NavTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
    const NavMeshQuery q(Built(Floor()));
    struct Case {
        Vector3 point;
        float maxDistance;
        std::optional<Vector3> expected; // x and z of the answer
    };
    // The reach is a 3D distance: 1.5 m above the floor is found with 2.0 and not with 1.0. A
    // negative reach finds nothing, even from a point on the floor.
    const Case cases[] = {
        {{5, 0, 5}, 0.5f, Vector3{5, 0, 5}},      {{5, 1.5f, 5}, 2.0f, Vector3{5, 0, 5}}, // above the floor
        {{5, 1.5f, 5}, 1.0f, std::nullopt},                                               // too far above
        {{5, -3.0f, 5}, 1.0f, std::nullopt},                                              // below, beyond reach
        {{-2, 0, 5}, 3.0f, Vector3{0.75f, 0, 5}}, {{-2, 0, 5}, 2.0f, std::nullopt},       // the rim is 2.75 m away
        {{5, 0, 5}, -1.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.ToString() << " within " << c.maxDistance);
        const auto hit = q.SamplePosition(c.point, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.expected.has_value());
        // Presence was compared above, so past this line the expected point holds a value too.
        if (!hit) continue;
        EXPECT_TRUE(hit->hit);
        EXPECT_LT(Horizontal(hit->position, *c.expected), 0.05f);
        EXPECT_NEAR(hit->position.y, 0.0f, 0.15f);
        EXPECT_NEAR(hit->distance, Vector3::Distance(hit->position, c.point), 1e-4f);
        EXPECT_LE(hit->distance, c.maxDistance);
    }
}

TEST_F(NavTest, RaycastReportsWhereAnEdgeOfTheSurfaceBlocksIt) {
    const NavMeshQuery q(Built(WallWithGap()));
    struct Case {
        const char* name;
        Vector3 from, to;
        bool blocked;
        Vector3 stop;   // where it stops (x, z)
        Vector3 normal; // of the blocking edge
    };
    // The normal of a blocking edge points back towards the start of the ray. The ray off the
    // floor stops at z = 0.5, the agent radius from the edge, not at z = 0.
    const Case cases[] = {
        {"open floor", {2, 0, 2}, {8, 0, 8}, false, {8, 0, 8}, {}},
        {"into the wall", {5, 0, 5}, {5, 0, 15}, true, {5, 0, 9.3f}, {0, 0, -1}},
        {"through the gap", {15.5f, 0, 5}, {15.5f, 0, 15}, false, {15.5f, 0, 15}, {}},
        {"off the floor", {5, 0, 5}, {5, 0, -5}, true, {5, 0, 0.5f}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavMeshHit hit = q.Raycast(c.from, c.to);
        EXPECT_EQ(hit.hit, c.blocked);
        // Edges sit up to a cell beyond the clearance line.
        EXPECT_LT(Horizontal(hit.position, c.stop), 0.3f) << hit.position.ToString();
        EXPECT_NEAR(hit.distance, Horizontal(hit.position, c.from), 0.02f);
        EXPECT_LT(Vector3::Distance(hit.normal, c.normal), 0.05f) << hit.normal.ToString();
        EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
    }
    // A start off the mesh counts as blocked at once, with the hit at the start itself and a
    // distance of 0.
    const NavMeshHit offMesh = q.Raycast({50, 0, 50}, {55, 0, 50});
    EXPECT_TRUE(offMesh.hit);
    EXPECT_EQ(offMesh.position, Vector3(50, 0, 50));
    EXPECT_EQ(offMesh.distance, 0.0f);
}

TEST_F(NavTest, CalculatePathGoesRoundWallsAndEndsShortOfUnreachableTargets) {
    const NavMeshQuery walls(Built(WallWithGap()));
    const NavMeshPath round = walls.CalculatePath({5, 0, 5}, {5, 0, 15});
    ASSERT_EQ(round.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(round.corners.size(), 3u);
    EXPECT_LT(Horizontal(round.corners.front(), {5, 0, 5}), 0.01f);
    EXPECT_LT(Horizontal(round.corners.back(), {5, 0, 15}), 0.01f);
    for (std::size_t i = 1; i < round.corners.size(); ++i) {
        // No leg crosses z = 10 outside the gap.
        const Vector3 a = round.corners[i - 1];
        const Vector3 b = round.corners[i];
        // A negative product means the leg's ends lie on opposite sides of z = 10, which also
        // keeps the divisor below from being zero. From (14, 8) to (16, 12) the crossing is at x =
        // 14 + 2 * 2 / 4 = 15, inside the gap.
        if ((a.z - 10.0f) * (b.z - 10.0f) < 0.0f) {
            const float x = a.x + (b.x - a.x) * (10.0f - a.z) / (b.z - a.z);
            EXPECT_GT(x, 14.0f);
            EXPECT_LT(x, 17.0f);
        }
    }
    // The bound is about 19.2 m, while a straight line through the wall would measure 10 m.
    EXPECT_GT(round.Length(), 2.0f * std::hypot(8.5f, 5.0f) - 0.5f);

    const NavMeshQuery island(Built(FloorAndIsland()));
    const NavMeshPath partial = island.CalculatePath({2, 0, 5}, {16, 0, 5});
    EXPECT_EQ(partial.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(partial.corners.empty());
    // The path stops at the rim facing the island: the floor's edge at x = 10 less the agent
    // radius.
    EXPECT_LT(Horizontal(partial.corners.back(), {9.5f, 0, 5}), 0.3f);

    // An end with no mesh near it makes the path invalid, not partial; the two pairs put that end
    // first at the target and then at the start.
    for (const auto& [from, to] :
         {std::pair{Vector3{2, 0, 5}, Vector3{40, 0, 5}}, std::pair{Vector3{40, 0, 5}, Vector3{2, 0, 5}}}) {
        const NavMeshPath none = island.CalculatePath(from, to);
        EXPECT_EQ(none.status, NavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(none.corners.empty());
        EXPECT_EQ(none.Length(), 0.0f);
    }
}

TEST_F(NavTest, RandomPointsLieOnTheMeshAndRepeatWithTheSeed) {
    const NavMeshQuery q(Built(FloorAndIsland()));
    RandomSource a(42), b(42), c(43);
    std::set<int> quadrants;
    int onIsland = 0;
    for (int i = 0; i < 200; ++i) {
        const auto p = q.RandomPoint(a);
        ASSERT_TRUE(p);
        const auto same = q.RandomPoint(b);
        ASSERT_TRUE(same);
        // Both sources begin with one seed and are drawn from once per round, so they stay in
        // step; an extra draw from either would break the match.
        EXPECT_EQ(*p, *same);
        const auto snapped = q.SamplePosition(*p, 0.2f);
        ASSERT_TRUE(snapped);
        EXPECT_LT(snapped->distance, 0.01f);
        // On the main floor x adds 1 and z adds 2, so (7, 3) falls in quadrant 1 and the four
        // numbers run from 0 to 3.
        if (p->x > 12.0f)
            ++onIsland;
        else
            quadrants.insert((p->x > 5.0f ? 1 : 0) + (p->z > 5.0f ? 2 : 0));
    }
    EXPECT_EQ(quadrants.size(), 4u);
    // The island is 9 m^2 of 90: about a tenth of the points.
    EXPECT_GT(onIsland, 5);
    // About 20 of the 200 are expected; choosing between the two surfaces with equal odds would
    // give about 100.
    EXPECT_LT(onIsland, 40);
    EXPECT_NE(*q.RandomPoint(c), *q.RandomPoint(a));
}

TEST_F(NavTest, RandomPointInCircleStaysInsideAndReachable) {
    const NavMeshQuery q(Built(FloorAndIsland()));
    RandomSource random(5);
    // The second circle reaches x = 17 and so takes in part of the island, which makes the x < 10
    // check below a test of reachability and not just of distance.
    for (const auto& [centre, radius] :
         {std::pair{Vector3{5, 0, 5}, 3.0f}, std::pair{Vector3{9, 0, 5}, 8.0f}, std::pair{Vector3{5, 0, 5}, 0.2f}}) {
        SCOPED_TRACE(testing::Message() << centre.ToString() << " r " << radius);
        for (int i = 0; i < 100; ++i) {
            const auto p = q.RandomPointInCircle(centre, radius, random);
            ASSERT_TRUE(p);
            EXPECT_LE(Horizontal(*p, centre), radius + 1e-3f);
            EXPECT_LT(p->x, 10.0f) << "the island cannot be walked to";
            EXPECT_TRUE(q.SamplePosition(*p, 0.2f));
        }
    }
    EXPECT_FALSE(q.RandomPointInCircle({40, 0, 40}, 3.0f, random));
}

TEST_F(NavTest, NavMeshAnswersFromTheActiveMeshAndFindsNothingWithoutOne) {
    // With no active mesh the answers are those for a point off the mesh: no sample, a ray blocked
    // at its start and an invalid path.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, 1.0f));
    const NavMeshHit none = NavMesh::Raycast({5, 0, 5}, {6, 0, 5});
    EXPECT_TRUE(none.hit);
    EXPECT_EQ(none.position, Vector3(5, 0, 5));
    EXPECT_EQ(NavMesh::CalculatePath({5, 0, 5}, {6, 0, 5}).status, NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(NavMesh::RandomPointOnMesh());
    EXPECT_FALSE(NavMesh::RandomPointInCircle({5, 0, 5}, 1.0f));

    Activate(WallWithGap());
    const NavMeshQuery direct(World().GetNavMesh());
    ASSERT_TRUE(NavMesh::SamplePosition({5, 0, 5}, 1.0f));
    EXPECT_EQ(NavMesh::Raycast({5, 0, 5}, {5, 0, 15}).position, direct.Raycast({5, 0, 5}, {5, 0, 15}).position);
    EXPECT_EQ(NavMesh::CalculatePath({5, 0, 5}, {5, 0, 15}).corners,
              direct.CalculatePath({5, 0, 5}, {5, 0, 15}).corners);
    // Two sources with one seed, because a shared one would hand the second call later numbers.
    RandomSource r1(9), r2(9);
    EXPECT_EQ(NavMesh::RandomPointOnMesh(r1), direct.RandomPoint(r2));
    EXPECT_TRUE(NavMesh::RandomPointInCircle({5, 0, 5}, 2.0f));
}

} // namespace engine::test
