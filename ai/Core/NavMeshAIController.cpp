/*
 * Turns the controller's movement requests into settings and queries on the navigation agent of
 * the same object. Awake fills the agent handle, and the movement methods read it afresh on each
 * call, so without an agent requests are dropped and queries answer zero or false.
 */
#include "ai/Core/NavMeshAIController.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::AIModules {

engine::Vector3 NavMeshAIController::GetVelocity() const {
    const engine::NavMeshAgent* agent = navMeshAgent.Get();
    return agent ? agent->GetVelocity() : engine::Vector3();
}

void NavMeshAIController::UpdateOrientation(bool value) {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->updateRotation = value;
}

void NavMeshAIController::SetDestination(const engine::Vector3& position) {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    // A destination given while the agent is disabled is dropped, not kept for later.
    if (agent && agent->GetEnabled()) agent->SetDestination(position);
}

bool NavMeshAIController::IsReachDestination() const {
    const engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (!agent || agent->IsPathPending() || !agent->HasPath()) return false;
    // A path that leads only part of the way never counts as arrival, even at its end. With a
    // stopping distance of 2, a complete path with 2 or less remaining does.
    if (agent->GetPathStatus() != engine::NavMeshPathStatus::PathComplete) return false;
    return agent->GetRemainingDistance() <= agent->stoppingDistance;
}

void NavMeshAIController::IsMoving(bool value) {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->isStopped = !value;
}

void NavMeshAIController::Sleep(bool value) {
    AIController::Sleep(value);
    // Set last, so it overrides any hold or release made by the behaviour's enable or disable
    // step. It also runs when the base ignores a repeated call.
    IsMoving(!value);
}

void NavMeshAIController::Awake() {
    // The agent first: behaviours and conditions take it from the controller when they are registered.
    navMeshAgent = engine::Handle<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
    AIController::Awake();
}

void NavMeshAIController::RegisterType() {
    TESS_REGISTER_TYPE(NavMeshAIController, AIController, VeloranFPSRuntime::AIModules);
}

} // namespace VeloranFPSRuntime::AIModules
