#pragma once
// What the movement and combat behaviours share: the owner's components they take once at initialization, the
// ground-plane distance their arrival and reach tests use, and the designer enums two of them share.

#include "ai/Core/AIController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"

#include <cstdint>

namespace VeloranFPSRuntime::AIModules {
class AnimatorSystem1D;
}

namespace VeloranFPSRuntime::AIModules::Behaviour {

/// Where a behaviour's way-point map comes from: the scene's first map, or the designer's reference.
enum class LoadMap : std::int32_t { Automatically = 0, Manual = 1 };

/// The agent on the owner's object, or nullptr.
engine::NavMeshAgent* AgentOf(const AIController* owner);
/// The 1-D animator (or a derived one) on the owner's object, or nullptr.
AnimatorSystem1D* AnimatorSystemOf(const AIController* owner);
/// The owner's position, or the origin without an owner.
engine::Vector3 OwnerPosition(const AIController* owner);
/// Metres between the owner and `point` on the ground plane (height ignored).
float GroundDistance(const AIController* owner, const engine::Vector3& point);
/// Metres on the ground plane within which a point counts as reached: `tolerance`, or the agent's stopping
/// distance plus `tolerance` where the agent halts short of the point.
float ArrivalDistance(const engine::NavMeshAgent* agent, float tolerance);
/// Sets DirectionValue of the animator system when there is one.
void ResetDirection(AnimatorSystem1D* system);

} // namespace VeloranFPSRuntime::AIModules::Behaviour
