#pragma once
// The enemy controller on a navigation agent (DetourCrowd through engine::NavMeshAgent): behaviours steer it by
// destination, and it answers their questions about arrival and velocity.

#include "ai/Core/AIController.h"

#include "platform/core/Handle.h"
#include "platform/navigation/NavMeshAgent.h"

namespace VeloranFPSRuntime::AIModules {

class NavMeshAIController : public AIController {
public:
    /// The agent's velocity (zero without an agent).
    engine::Vector3 GetVelocity() const override;
    /// Whether the agent turns the body toward its velocity.
    void UpdateOrientation(bool value) override;
    /// Hands `position` to the agent, only while the agent is enabled.
    void SetDestination(const engine::Vector3& position) override;
    /// True when the agent has a complete path and its remaining distance is within its stopping distance
    /// (also when it stopped short of it).
    bool IsReachDestination() const override;
    /// false stops the agent where it is; true releases it.
    void IsMoving(bool value) override;

    /// The agent on the controller's object, taken when it wakes; nullptr without one.
    engine::NavMeshAgent* GetNavMeshAgent() const { return navMeshAgent.Get(); }

    /// As the base, then the agent is stopped (true) or released (false).
    void Sleep(bool value) override;
    /// Takes the agent, then registers the behaviours.
    void Awake() override;

    static void RegisterType();

private:
    engine::Handle<engine::NavMeshAgent> navMeshAgent;
};

} // namespace VeloranFPSRuntime::AIModules
