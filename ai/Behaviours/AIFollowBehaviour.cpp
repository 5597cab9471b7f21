/*
 * Steers the enemy to a visible target, or leaves for another behaviour when there is none.
 * OnInitialize finds the agent and the animator system, OnEnable applies the follow speed and
 * resets the direction, and Update refreshes the target before acting on it.
 */
#include "ai/Behaviours/AIFollowBehaviour.h"

#include "ai/Animation/AnimatorSystem1D.h"
#include "ai/Behaviours/BehaviourSupport.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::AIModules::Behaviour {

void AIFollowBehaviour::OnInitialize() {
    engine::NavMeshAgent* agent = AgentOf(GetOwner());
    navMeshAgent = agent;
    // A speed of 0 means unset and takes the agent's speed at this moment. OnEnable writes it back
    // on each entry, since other behaviours, such as the patrol, set the same agent's speed.
    if (agent && agentSpeed == 0.0f) agentSpeed = agent->speed;
    animatorSystem = AnimatorSystemOf(GetOwner());
}

void AIFollowBehaviour::OnEnable() {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->speed = agentSpeed;
    ResetDirection(animatorSystem);
}

void AIFollowBehaviour::Update() {
    AIController* owner = GetOwner();
    if (owner == nullptr) return;
    const FieldOfView* vision = fieldOfView.Get();
    // Missing vision counts as seeing nobody: the target is cleared.
    if (targetSelection != TargetSelection::NearestRadius)
        target = vision ? vision->GetTarget(targetSelection) : nullptr;
    if (const engine::Transform* t = target.Get())
        owner->SetDestination(t->GetPosition());
    else
        owner->SwitchBehaviour(targetBehaviour);
}

void AIFollowBehaviour::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AIFollowBehaviour, AIBehaviour, VeloranFPSRuntime::AIModules::Behaviour);
    TESS_FIELD(t, targetSelection);
    TESS_FIELD(t, fieldOfView);
    TESS_FIELD(t, AiAnimator);
    TESS_FIELD(t, targetBehaviour);
    TESS_FIELD(t, agentSpeed);
}

} // namespace VeloranFPSRuntime::AIModules::Behaviour
