#pragma once
// Small levels for the navigation tests, built from triangles, and a headless engine with a navigation service.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <memory>
#include <ostream>

namespace engine {

inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << std::setprecision(6) << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

} // namespace engine

namespace engine::test {

inline float Horizontal(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// A flat walkable rectangle at height y from (x0, z0) to (x1, z1), facing up.
inline void AddFloor(NavMeshGeometry& g, float x0, float z0, float x1, float z1, float y = 0.0f) {
    g.AddTriangle({x0, y, z0}, {x0, y, z1}, {x1, y, z1});
    g.AddTriangle({x0, y, z0}, {x1, y, z1}, {x1, y, z0});
}

/// A wall 2 m high and 0.4 m thick along x from x0 to x1 at depth z.
inline void AddWallAlongX(NavMeshGeometry& g, float x0, float x1, float z) {
    g.AddBox(Matrix4x4::Identity(), {(x0 + x1) * 0.5f, 1.0f, z}, {x1 - x0, 2.0f, 0.4f});
}

/// A 20 m x 20 m floor.
inline NavMeshGeometry Floor() {
    NavMeshGeometry g;
    AddFloor(g, 0, 0, 20, 20);
    return g;
}

/// The floor with a wall across it at z = 10 that leaves a 3 m gap from x = 14 to x = 17.
inline NavMeshGeometry WallWithGap() {
    NavMeshGeometry g = Floor();
    AddWallAlongX(g, 0, 14, 10);
    AddWallAlongX(g, 17, 20, 10);
    return g;
}

/// The floor with three walls that make a snake: gaps at the right, the left, then the right again.
inline NavMeshGeometry BoxMaze() {
    NavMeshGeometry g = Floor();
    AddWallAlongX(g, 0, 16, 5);
    AddWallAlongX(g, 4, 20, 10);
    AddWallAlongX(g, 0, 16, 15);
    return g;
}

/// A 10 m x 10 m floor and, 4 m beyond its +x edge, a 4 m x 4 m island that cannot be walked to.
inline NavMeshGeometry FloorAndIsland() {
    NavMeshGeometry g;
    AddFloor(g, 0, 0, 10, 10);
    AddFloor(g, 14, 3, 18, 7);
    return g;
}

class NavTest : public ::testing::Test {
protected:
    NavTest() { Log::SetStderrEnabled(false); }
    ~NavTest() override { Log::SetStderrEnabled(true); }

    NavigationWorld& World() { return engine.GetService<NavigationWorld>(); }

    /// Builds the level with the given settings and makes it the active mesh.
    std::shared_ptr<NavMeshData> Activate(const NavMeshGeometry& g, const NavMeshBuildSettings& s = {}) {
        auto data = NavMeshBuilder::Build(g, s, "test level");
        EXPECT_TRUE(data) << "the test level did not build";
        World().SetNavMesh(data);
        return data;
    }

    NavMeshAgent* Spawn(const Vector3& position, const char* name = "Agent") {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        return go->AddComponent<NavMeshAgent>();
    }

    /// Runs frames until the agent has a path and has stopped walking it; false when it does not within `frames`.
    bool RunUntilArrived(NavMeshAgent& a, int frames = 1200) {
        return engine.RunUntil(
            [&] {
                return a.HasPath() && a.GetVelocity().SqrMagnitude() == 0.0f &&
                       a.GetRemainingDistance() <= a.stoppingDistance + 0.05f;
            },
            frames);
    }

    // Declared before the engine: its shutdown still logs.
    LogCapture log;
    Engine engine{EngineConfig{true, 1.0f / 60.0f, 1}};
};

} // namespace engine::test
