#include "ai/Behaviours/BehaviourSupport.h"

#include "ai/Animation/AnimatorSystem1D.h"

#include "foundation/Mathematics/Math.h"

#include <algorithm>

namespace VeloranFPSRuntime::AIModules::Behaviour {

engine::NavMeshAgent* AgentOf(const AIController* owner) {
    return owner ? owner->GetComponent<engine::NavMeshAgent>() : nullptr;
}

AnimatorSystem1D* AnimatorSystemOf(const AIController* owner) {
    return owner ? owner->GetComponent<AnimatorSystem1D>() : nullptr;
}

engine::Vector3 OwnerPosition(const AIController* owner) {
    return owner ? owner->GetTransform().GetPosition() : engine::Vector3::Zero();
}

float GroundDistance(const AIController* owner, const engine::Vector3& point) {
    return CoreModules::Mathematics::Math::Distance2D(OwnerPosition(owner), point);
}

float ArrivalDistance(const engine::NavMeshAgent* agent, float tolerance) {
    // The agent halts once its remaining distance is within its stopping distance, so a point behind a stopping
    // distance larger than the tolerance would otherwise never be reached.
    return agent ? std::max(tolerance, agent->stoppingDistance + tolerance) : tolerance;
}

void ResetDirection(AnimatorSystem1D* system) {
    if (system) system->SetDirectionValue(1.0f);
}

} // namespace VeloranFPSRuntime::AIModules::Behaviour
