#pragma once
// The navigation service of an engine (engine.GetService<NavigationWorld>()): holds the active navigation mesh,
// the query over it and the crowd that moves the enabled NavMeshAgents.
//
// Per frame: the service steps the crowd once, in the Animation stage of the frame ahead of every other hook
// there (FrameHook::Navigation), with the frame's scaled delta time. So agents move after Update (where game code sets
// destinations) and before animation and LateUpdate read their velocity and position. Paths are found by the
// crowd over the following steps (see NavMeshAgent::IsPathPending). Everything is deterministic: the same
// inputs in the same order give the same positions.

#include "platform/core/DebugLines.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavDebugLine.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshQuery.h"

#include <cstdint>
#include <memory>
#include <vector>

class dtCrowd;

namespace engine {

class NavMeshAgent;

class NavigationWorld : public DebugLineSource {
public:
    /// Crowd places for agents before it first grows (it doubles when full).
    static constexpr int kInitialCapacity = 64;

    /// Made by Engine::GetService; adds the per-frame step to `engine`.
    explicit NavigationWorld(Engine& engine);
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    /// Makes `data` the active mesh (nullptr: none). Every enabled agent moves to the new crowd at its position
    /// snapped onto the new mesh, and asks again for its destination's path.
    void SetNavMesh(std::shared_ptr<NavMeshData> data);
    /// The active mesh, or nullptr.
    const std::shared_ptr<NavMeshData>& GetNavMesh() const { return data_; }
    /// The query over the active mesh, or nullptr without one. Shared by every caller on the main thread.
    const NavMeshQuery* GetQuery() const { return query_.get(); }

    /// Moves every agent by `deltaTime` scaled seconds: path requests, steering, avoidance, movement along the
    /// mesh, arrival, then the Transforms of agents that update them. The frame calls this; a tool may too.
    /// Nothing moves when `deltaTime` is 0 or there is no mesh.
    void Step(float deltaTime);

    /// Agents that are in the crowd: the enabled ones while a mesh is active.
    int CrowdAgentCount() const;
    /// Enabled agents, in the order they were enabled.
    const std::vector<NavMeshAgent*>& GetAgents() const { return agents_; }
    /// The active mesh's edges, then every agent's path.
    std::vector<NavDebugLine> DebugLines() const;
    /// Appends DebugLines() coloured by kind, for the window's wireframe view.
    void AppendDebugLines(std::vector<DebugLine>& out) const override;

    // --- used by NavMeshAgent ---
    /// Adds an enabled agent and puts it in the crowd when there is a mesh.
    void Register(NavMeshAgent& agent);
    /// Takes an agent out of the crowd and the list.
    void Unregister(NavMeshAgent& agent);
    /// The crowd, or nullptr without a mesh.
    dtCrowd* Crowd() const { return crowd_.get(); }
    /// Puts an agent back at `position` (already on the mesh), dropping its movement; false when the crowd is full.
    bool Replace(NavMeshAgent& agent, const Vector3& position);
    /// Crowd steps taken so far; agents key their cached paths on it.
    std::uint64_t StepCount() const { return steps_; }

private:
    struct FreeCrowd {
        void operator()(dtCrowd* crowd) const;
    };
    void RebuildCrowd(int capacity);
    /// Adds the agent to the crowd at `position`, snapped within the query's box when it can be.
    void Join(NavMeshAgent& agent, const Vector3& position);
    void AfterStep(NavMeshAgent& agent, float deltaTime);

    Engine& engine_;
    DebugLineSources& debugLines_;
    Engine::HookId hook_ = 0;
    std::shared_ptr<NavMeshData> data_;
    std::unique_ptr<NavMeshQuery> query_;
    std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
    int capacity_ = 0;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavDebugLine> meshLines_;
    std::uint64_t steps_ = 0;
};

} // namespace engine
