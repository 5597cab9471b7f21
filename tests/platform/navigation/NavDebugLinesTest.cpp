/*
 * Checks the line list that the navigation world returns from DebugLines, in two halves. The mesh
 * half looks for duplicates and measures the boundary around the floor. The path half follows one
 * agent's legs from its position to its destination, then resets the path and expects those legs
 * to disappear.
 */
#include "NavTestSupport.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace engine::test {

namespace {
using Key = std::tuple<int, int, int, int>;

/// An edge's ends rounded to centimetres, in either direction.
Key EdgeKey(const NavDebugLine& l) {
    auto cm = [](float v) { return static_cast<int>(std::lround(v * 100.0f)); };
    std::pair a{cm(l.from.x), cm(l.from.z)};
    std::pair b{cm(l.to.x), cm(l.to.z)};
    // Ordering the ends gives A to B and B to A the same key, so an edge emitted once from either
    // neighbour counts as a duplicate.
    if (b < a) std::swap(a, b);
    return {a.first, a.second, b.first, b.second};
}
} // namespace

TEST_F(NavTest, MeshEdgesOutlineTheWalkableSurfaceOnceEach) {
    for (int tileSize : {0, 32}) {
        SCOPED_TRACE(tileSize);
        NavMeshBuildSettings s;
        s.tileSize = tileSize;
        Activate(Floor(), s);
        const auto lines = World().DebugLines();
        float boundary = 0.0f;
        std::set<Key> seen;
        int inner = 0;
        for (const NavDebugLine& l : lines) {
            EXPECT_TRUE(seen.insert(EdgeKey(l)).second) << "drawn twice: " << l.from.ToString() << l.to.ToString();
            if (l.kind == NavDebugLineKind::MeshBoundary) {
                boundary += Vector3::Distance(l.from, l.to);
                // On the inset rectangle: one coordinate on its rim.
                const bool onRim = std::min({std::abs(l.from.x - 0.75f), std::abs(l.from.x - 19.25f),
                                             std::abs(l.from.z - 0.75f), std::abs(l.from.z - 19.25f)}) < 0.3f;
                EXPECT_TRUE(onRim) << l.from.ToString();
            } else {
                EXPECT_EQ(l.kind, NavDebugLineKind::MeshEdge);
                ++inner;
            }
        }
        // The rim runs from 0.75 to 19.25 on both axes, so a side is 18.5 m and the whole outline
        // 74 m.
        EXPECT_NEAR(boundary, 4.0f * 18.5f, 1.5f);
        EXPECT_GT(inner, 0);
    }
}

TEST_F(NavTest, EachAgentsPathIsAChainFromItToItsDestination) {
    Activate(WallWithGap());
    NavMeshAgent* a = Spawn({5, 0, 5});
    // This agent gets no destination. If it added a leg, the chain check below would break.
    NavMeshAgent* idle = Spawn({2, 0, 15});
    ASSERT_TRUE(a->SetDestination({5, 0, 15}));
    engine.RunFrames(3);
    (void)idle;
    std::vector<NavDebugLine> legs;
    for (const NavDebugLine& l : World().DebugLines())
        if (l.kind == NavDebugLineKind::AgentPath) legs.push_back(l);
    ASSERT_GE(legs.size(), 2u) << "round the wall: at least two legs";
    EXPECT_EQ(legs.front().from, a->GetNextPosition());
    for (std::size_t i = 1; i < legs.size(); ++i)
        EXPECT_EQ(legs[i].from, legs[i - 1].to);
    EXPECT_LT(Horizontal(legs.back().to, {5, 0, 15}), 0.01f);

    a->ResetPath();
    for (const NavDebugLine& l : World().DebugLines())
        EXPECT_NE(l.kind, NavDebugLineKind::AgentPath);
}

} // namespace engine::test
