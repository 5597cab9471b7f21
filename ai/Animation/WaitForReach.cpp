/*
 * Keeps a routine waiting by checking a navigation agent's path and remaining distance on each
 * update.
 */
#include "ai/Animation/WaitForReach.h"

namespace VeloranFPSRuntime::AIModules {

bool WaitForReach::HasArrived(const engine::NavMeshAgent& agent) {
    // An unfinished or absent path has no distance worth comparing, so neither counts as arrival.
    if (agent.IsPathPending() || !agent.HasPath()) return false;
    return agent.GetRemainingDistance() <= agent.stoppingDistance;
}

bool WaitForReach::Update() {
    const engine::NavMeshAgent* agent = navMeshAgent.Get();
    return agent != nullptr && !HasArrived(*agent);
}

} // namespace VeloranFPSRuntime::AIModules
