#include "NavTestSupport.h"

#include "platform/core/DebugLines.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace engine::test {

namespace {
using Corner = std::tuple<int, int, int>;

Corner Centimetres(const Vector3& v) {
    auto cm = [](float f) { return static_cast<int>(std::lround(f * 100.0f)); };
    return {cm(v.x), cm(v.y), cm(v.z)};
}
} // namespace

// What the window draws for its wireframe view comes only from the engine's DebugLineSources: the physics world's
// collider outlines, then the navigation mesh and agent paths in their colours.
TEST_F(NavTest, PhysicsAndNavigationHandTheirLinesToTheDebugLineList) {
    GameObject* crate = GameObject::Create("Crate"); // made first, so the physics world signs up first
    crate->GetTransform().SetPosition({5.0f, 1.0f, 5.0f});
    crate->AddComponent<BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
    Activate(Floor());
    NavMeshAgent* agent = Spawn({2.0f, 0.0f, 2.0f});
    agent->SetDestination({18.0f, 0.0f, 18.0f});
    engine.RunFrames(5);

    const std::vector<DebugLine> lines = engine.GetService<DebugLineSources>().Collect();
    ASSERT_FALSE(lines.empty());

    // The box: its twelve edges, each between two corners of the 2 m cube at (5, 1, 5) that differ in one axis.
    std::set<std::pair<Corner, Corner>> edges;
    for (std::size_t i = 0; i < 12 && i < lines.size(); ++i) {
        const DebugLine& l = lines[i];
        EXPECT_EQ(l.color, DebugColors::kStatic);
        Corner a = Centimetres(l.start), b = Centimetres(l.end);
        for (const Corner& c : {a, b}) {
            EXPECT_TRUE(std::get<0>(c) == 400 || std::get<0>(c) == 600);
            EXPECT_TRUE(std::get<1>(c) == 0 || std::get<1>(c) == 200);
            EXPECT_TRUE(std::get<2>(c) == 400 || std::get<2>(c) == 600);
        }
        const int differing = (std::get<0>(a) != std::get<0>(b)) + (std::get<1>(a) != std::get<1>(b)) +
                              (std::get<2>(a) != std::get<2>(b));
        EXPECT_EQ(differing, 1);
        if (b < a) std::swap(a, b);
        edges.insert({a, b});
    }
    EXPECT_EQ(edges.size(), 12u) << "every edge of the box once";
    EXPECT_EQ(engine.GetService<PhysicsWorld>().DebugLines().size(), 12u);

    // The navigation part: exactly its own lines, in order, coloured by kind, with the agent's path among them.
    const std::vector<NavDebugLine> nav = World().DebugLines();
    ASSERT_EQ(lines.size(), 12u + nav.size());
    bool boundary = false, path = false;
    for (std::size_t i = 0; i < nav.size(); ++i) {
        const DebugLine& l = lines[12 + i];
        EXPECT_EQ(l.start, nav[i].from);
        EXPECT_EQ(l.end, nav[i].to);
        EXPECT_EQ(l.color, NavDebugColor(nav[i].kind));
        boundary |= nav[i].kind == NavDebugLineKind::MeshBoundary;
        path |= nav[i].kind == NavDebugLineKind::AgentPath;
    }
    EXPECT_TRUE(boundary) << "the floor's outline";
    EXPECT_TRUE(path) << "the agent's way to its destination";
    EXPECT_NE(NavDebugColor(NavDebugLineKind::MeshBoundary), NavDebugColor(NavDebugLineKind::AgentPath));
}

TEST(DebugLineSources, ListsSourcesInSignUpOrderUntilTheyLeave) {
    struct Fixed : DebugLineSource {
        Vector3 at;
        explicit Fixed(float x) : at{x, 0.0f, 0.0f} {}
        void AppendDebugLines(std::vector<DebugLine>& out) const override { out.push_back({at, at, Color::White()}); }
    };
    Engine engine{EngineConfig{true, 1.0f / 60.0f, 1}};
    DebugLineSources& list = engine.GetService<DebugLineSources>();
    const Fixed first(1.0f), second(2.0f);
    list.Add(first);
    list.Add(second);
    list.Add(first); // once only
    auto xs = [&] {
        std::vector<float> out;
        for (const DebugLine& l : list.Collect())
            out.push_back(l.start.x);
        return out;
    };
    EXPECT_EQ(xs(), (std::vector<float>{1.0f, 2.0f}));
    list.Remove(first);
    EXPECT_EQ(xs(), (std::vector<float>{2.0f}));
}

} // namespace engine::test
