/*
 * Walks the enemy from waypoint to waypoint, and leaves for targetBehaviour when the map has no
 * points or a finite route is done. OnEnable picks the first point and sets up the agent; Update
 * heads for the point at currentIndex and asks GetPoints for another on arrival. currentIndex
 * survives a disable, so a sequential patrol that is entered again goes on to the point after its
 * last one.
 */
#include "ai/Behaviours/AIPatrolBehaviour.h"

#include "ai/Animation/AnimatorSystem1D.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Random.h"

#include <algorithm>

namespace VeloranFPSRuntime::AIModules::Behaviour {

void AIPatrolBehaviour::OnInitialize() {
    // Automatic loading replaces whatever map was assigned with one found in the scene; Manual
    // keeps the assigned map.
    if (loadMap == LoadMap::Automatically) map = engine::GameObject::FindObjectOfType<WayPointMap>();
    animatorSystem = AnimatorSystemOf(GetOwner());
    engine::NavMeshAgent* agent = AgentOf(GetOwner());
    navMeshAgent = agent;
    if (agent && defaultAgentSpeed == 0.0f) defaultAgentSpeed = agent->speed;
}

bool AIPatrolBehaviour::HasPoints() const {
    const WayPointMap* m = map.Get();
    return m != nullptr && m->GetPointCount() > 0;
}

void AIPatrolBehaviour::OnEnable() {
    closestPointSelected = false;
    if (HasPoints()) {
        // A Finite patrol entered at its last point ends at its first update, not inside its own enable step.
        enabling = true;
        currentIndex = GetPoints();
        enabling = false;
    }
    ResetDirection(animatorSystem);
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->speed = defaultAgentSpeed;
        agent->stoppingDistance = targetDistance;
    }
}

std::int32_t AIPatrolBehaviour::GetPoints() {
    const std::int32_t n = HasPoints() ? map->GetPointCount() : 0;
    if (n == 0) return 0;
    switch (patrolType) {
    case PatrolType::Random:
        return engine::Random::Range(0, n);
    case PatrolType::Sequential:
        return currentIndex + 1 >= n ? 0 : currentIndex + 1;
    case PatrolType::Finite:
        // With four points, arriving at index 3 asks for the switch, and the clamp below holds the
        // index at 3 instead of running past the end.
        if (currentIndex >= n - 1 && !enabling)
            if (AIController* owner = GetOwner()) owner->SwitchBehaviour(targetBehaviour);
        return std::clamp(currentIndex + 1, 0, n - 1);
    case PatrolType::Nearest:
        // The search runs once per enable. Later calls return the same index, so the enemy keeps
        // to that point even if another becomes closer.
        if (!closestPointSelected) {
            closestPointSelected = true;
            return GetNearest();
        }
        return currentIndex;
    }
    return currentIndex;
}

std::int32_t AIPatrolBehaviour::GetNearest() const {
    const WayPointMap* m = map.Get();
    if (m == nullptr) return 0;
    return std::max(0, m->GetNearestIndex(OwnerPosition(GetOwner())));
}

float AIPatrolBehaviour::ArrivalDistance() const {
    // The qualifier reaches the free function in the namespace; the bare name would find this
    // member, which takes no arguments.
    return Behaviour::ArrivalDistance(navMeshAgent.Get(), tolerance);
}

void AIPatrolBehaviour::Update() {
    AIController* owner = GetOwner();
    if (owner == nullptr) return;
    if (!HasPoints()) {
        owner->SwitchBehaviour(targetBehaviour);
        return;
    }
    // The map may have fewer points than when the index was chosen. The HasPoints check above
    // keeps the upper bound from going below 0, which clamp requires.
    currentIndex = std::clamp(currentIndex, 0, map->GetPointCount() - 1);
    const engine::Transform* point = map->GetPoint(currentIndex);
    // A missing point uses up this frame: an index is asked for again, and no destination is set
    // before the next update.
    if (point == nullptr) {
        currentIndex = GetPoints();
        return;
    }
    const engine::Vector3 position = point->GetPosition();
    if (GroundDistance(owner, position) <= ArrivalDistance())
        currentIndex = GetPoints();
    else
        owner->SetDestination(position);
}

void AIPatrolBehaviour::OnDisable() {
    // The value comes from this behaviour's own field, not from what the agent had on entry, so
    // that field decides the stopping distance later behaviours start with.
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->stoppingDistance = defaultStopingDistance;
}

void AIPatrolBehaviour::RegisterType() {
    TESS_REGISTER_ENUM(PatrolType, Random, Sequential, Finite, Nearest);
    TESS_REGISTER_ENUM(LoadMap, Automatically, Manual);
    auto t = TESS_REGISTER_TYPE(AIPatrolBehaviour, AIBehaviour, VeloranFPSRuntime::AIModules::Behaviour);
    TESS_FIELD(t, patrolType);
    TESS_FIELD(t, loadMap);
    TESS_FIELD(t, mapName);
    TESS_FIELD(t, map);
    TESS_FIELD(t, tolerance);
    TESS_FIELD(t, targetBehaviour);
    TESS_FIELD(t, defaultAgentSpeed);
    TESS_FIELD(t, defaultStopingDistance);
    TESS_FIELD(t, targetDistance);
}

} // namespace VeloranFPSRuntime::AIModules::Behaviour
