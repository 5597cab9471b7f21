/*
 * Tests the shapes used for spatial queries: Rect, Bounds, Ray and Plane. Their edge rules differ,
 * and the tests fix them: a Rect leaves out its maximum edges and needs shared area to overlap,
 * while Bounds counts its surface as inside and touching boxes as intersecting. Ray queries return
 * an optional distance along a normalised direction, with no value for a miss.
 */
#include "MathTestSupport.h"

#include "platform/math/Bounds.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace engine {
namespace {

using test::Near;

TEST(Rect, ContainsIncludesMinimumEdgesOnly) {
    const Rect r{1, 2, 3, 4}; // x 1..4, y 2..6
    struct Case {
        Vector2 point;
        bool inside;
    };
    // Leaving out the maximum edges means that two rectangles side by side never both contain a
    // point on their common edge.
    const std::vector<Case> cases = {
        {{2, 3}, true}, {{1, 2}, true}, {{4, 3}, false}, {{2, 6}, false}, {{0.99f, 3}, false}, {{3.99f, 5.99f}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.ToString();
    // Starts at (4, 6) and reaches back by 3 and 4 to (1, 2), so it covers the area of r from the
    // opposite corner.
    EXPECT_TRUE(Rect(4, 6, -3, -4).Contains({2, 3})) << "negative sizes cover the same area";
    EXPECT_EQ(r.Center(), Vector2(2.5f, 4));
    EXPECT_EQ(r.Max(), Vector2(4, 6));
    // Takes two corners and not a size: 4 - 1 = 3 and 6 - 2 = 4 give the size of r.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), r);
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect r{0, 0, 2, 2};
    EXPECT_TRUE(r.Overlaps({1, 1, 2, 2}));
    EXPECT_TRUE(r.Overlaps({0.5f, 0.5f, 0.5f, 0.5f})) << "contained";
    EXPECT_FALSE(r.Overlaps({2, 0, 1, 1})) << "touching edges";
    EXPECT_FALSE(r.Overlaps({3, 3, 1, 1}));
    // Spans 1 to 3 on both axes once the negative size is resolved, so it shares the square from 1
    // to 2 with r.
    EXPECT_TRUE(r.Overlaps({3, 3, -2, -2})) << "negative size reaching back into the rectangle";
}

TEST(Bounds, GrowsAndTestsContainment) {
    // The arguments are the centre and the full size, so a size of 2 reaches 1 to each side.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(b.Min(), Vector3(-1, -1, -1));
    // Only the maximum x moves, from 1 to 3. The box stays as tight as it can be, so its centre
    // shifts to x = 1.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.Max(), Vector3(3, 1, 1));
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    b.Encapsulate(Bounds({0, -5, 0}, {1, 1, 1}));
    EXPECT_EQ(b.Min(), Vector3(-1, -5.5f, -1));
    // The amount is added to the full size, half on each side. The size before is (4, 6.5, 2),
    // which becomes (6, 8.5, 4).
    b.Expand(2.0f);
    EXPECT_EQ(b.Size(), Vector3(6, 8.5f, 4));
    EXPECT_TRUE(b.Contains(b.Max())) << "the surface counts as inside";
    EXPECT_FALSE(b.Contains(b.Max() + Vector3(0, 0, 0.01f)));

    const Bounds unit({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(unit.Intersects(Bounds({2, 0, 0}, {2, 2, 2}))) << "touching faces intersect";
    EXPECT_FALSE(unit.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    // Each axis is clamped on its own: 5 becomes 1, 0.5 stays and -3 becomes -1. A point inside is
    // returned unchanged.
    EXPECT_EQ(unit.ClosestPoint({5, 0.5f, -3}), Vector3(1, 0.5f, -1));
    EXPECT_EQ(unit.ClosestPoint({0.2f, 0.3f, 0.4f}), Vector3(0.2f, 0.3f, 0.4f));
    // The closest point is (1, 1, 0), which leaves offsets of 3 and 4 and a squared distance of
    // 25.
    EXPECT_FLOAT_EQ(unit.SqrDistance({4, 5, 0}), 9.0f + 16.0f);
    EXPECT_FLOAT_EQ(unit.SqrDistance({0, 0, 0}), 0.0f);
}

TEST(Bounds, IntersectRayGivesEntryDistance) {
    const Bounds box({0, 0, 10}, {2, 2, 2}); // z 9..11
    struct Case {
        Ray ray;
        std::optional<float> expected;
    };
    // Distances are measured in world units, so the ray (0, 0.5, 5) reaches z = 9 after 9 * |d| /
    // 5. There y is 0.9, still inside the top at 1. The ray (1, 0, 1) has left the x range at z =
    // 1, long before the box begins at z = 9, and misses.
    const std::vector<Case> cases = {
        {Ray({0, 0, 0}, Vector3::Forward()), 9.0f},
        {Ray({0, 0, 10}, Vector3::Back()), 0.0f},            // starts inside
        {Ray({0, 0, 20}, Vector3::Forward()), std::nullopt}, // box behind
        {Ray({0, 5, 0}, Vector3::Forward()), std::nullopt},  // parallel, outside the y slab
        {Ray({0, 1, 0}, Vector3::Forward()), 9.0f},          // grazing the top face
        {Ray({-10, 0, 10}, {1, 0, 0}), 9.0f},
        {Ray({0, 0, 0}, {0, 0.5f, 5}), 9.0f * Vector3(0, 0.5f, 5).Magnitude() / 5.0f},
        {Ray({0, 0, 0}, {1, 0, 1}), std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<float> hit = box.IntersectRay(c.ray);
        // A hit where a miss is expected, or the reverse, ends the test here, before the expected
        // distance is dereferenced.
        ASSERT_EQ(hit.has_value(), c.expected.has_value()) << c.ray.ToString();
        if (hit) {
            EXPECT_NEAR(*hit, *c.expected, 1e-4f) << c.ray.ToString();
        }
    }
}

TEST(Ray, NormalisesDirection) {
    const Ray r({1, 0, 0}, {0, 0, 10});
    EXPECT_EQ(r.direction, Vector3::Forward());
    // The length 10 of the given direction is gone, so the parameter is a plain distance: 2.5
    // units along z.
    EXPECT_EQ(r.GetPoint(2.5f), Vector3(1, 0, 2.5f));
}

TEST(Plane, DistancesSidesAndClosestPoints) {
    const Plane floor(Vector3::Up() * 3.0f, Vector3(0, 2, 0)); // y = 2, facing up
    EXPECT_EQ(floor.normal, Vector3::Up());
    // The plane equation is dot(normal, p) + distance = 0, so a plane at y = 2 facing up stores
    // -2. The signed distance of a point is then y - 2: 5 for y = 7 and -3 for y = -1.
    EXPECT_FLOAT_EQ(floor.distance, -2.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({5, 7, 1}), 5.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({5, -1, 1}), -3.0f);
    EXPECT_TRUE(floor.GetSide({0, 3, 0}));
    EXPECT_FALSE(floor.GetSide({0, 1, 0}));
    EXPECT_TRUE(floor.SameSide({0, 3, 0}, {9, 9, 9}));
    EXPECT_FALSE(floor.SameSide({0, 3, 0}, {0, 0, 0}));
    EXPECT_EQ(floor.ClosestPointOnPlane({4, 9, -1}), Vector3(4, 2, -1));
}

TEST(Plane, ThreePointsFaceTheViewerWhoSeesThemClockwise) {
    // Seen from z = -10 looking along +Z: origin, then up, then right is a clockwise turn.
    const Plane p(Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0));
    // This is the cross product of the first two edges, (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
    // Swapping two of the points would flip the normal and with it every side test.
    EXPECT_EQ(p.normal, Vector3::Back());
    EXPECT_TRUE(p.GetSide({0, 0, -10}));
    // The same turn moved to z = 4 keeps the normal, so a point at z = 0 lies 4 in front. A plane
    // through the origin could not show an error in the stored distance.
    const Plane offset(Vector3(0, 0, 4), Vector3(0, 1, 4), Vector3(1, 0, 4));
    EXPECT_FLOAT_EQ(offset.GetDistanceToPoint({7, 7, 0}), 4.0f);
}

TEST(Plane, RaycastHitsInFrontOnly) {
    const Plane wall(Vector3::Back(), Vector3(0, 0, 5));
    struct Case {
        Ray ray;
        std::optional<float> expected;
    };
    // Facing does not matter for a hit, only that the plane lies ahead of the origin. The
    // direction (0, 3, 4) normalises to a z part of 0.8, so the wall 5 away is met after 5 / 0.8 =
    // 6.25.
    const std::vector<Case> cases = {
        {Ray({0, 0, 0}, Vector3::Forward()), 5.0f},
        {Ray({0, 0, 10}, Vector3::Back()), 5.0f}, // from behind the plane's facing side
        {Ray({0, 0, 0}, {0, 3, 4}), 6.25f},
        {Ray({0, 0, 0}, Vector3::Back()), std::nullopt}, // plane behind the origin
        {Ray({0, 0, 0}, Vector3::Up()), std::nullopt},   // parallel
    };
    for (const auto& c : cases) {
        const std::optional<float> hit = wall.Raycast(c.ray);
        ASSERT_EQ(hit.has_value(), c.expected.has_value()) << c.ray.ToString();
        if (hit) {
            EXPECT_NEAR(*hit, *c.expected, 1e-4f) << c.ray.ToString();
            // Ties the result to GetPoint: walking the returned distance along the ray must end on
            // the plane.
            EXPECT_NEAR(wall.GetDistanceToPoint(c.ray.GetPoint(*hit)), 0.0f, 1e-4f);
        }
    }
}

} // namespace
} // namespace engine
