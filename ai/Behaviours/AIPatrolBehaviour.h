#pragma once
// Walks the points of a way-point map in one of four orders. A point counts as reached once the enemy stands on
// the ground plane within `tolerance` of it, or within the agent's stopping distance (plus `tolerance`) where the
// agent stops short of it. Without a map, or with a map of no points, it hands over to targetBehaviour.

#include "ai/Behaviours/BehaviourSupport.h"
#include "ai/Core/AIBehaviour.h"
#include "ai/Maps/WayPointMap.h"

#include "platform/core/Handle.h"
#include "platform/navigation/NavMeshAgent.h"

#include <cstdint>
#include <string>

namespace VeloranFPSRuntime::AIModules {
class AnimatorSystem1D;
}

namespace VeloranFPSRuntime::AIModules::Behaviour {

class AIPatrolBehaviour : public AIBehaviour {
public:
    /// Random: any point (it may repeat); Sequential: the next, wrapping to 0; Finite: the next up to the last,
    /// where the patrol ends; Nearest: the point nearest when the patrol starts, then stay there.
    enum class PatrolType : std::int32_t { Random = 0, Sequential = 1, Finite = 2, Nearest = 3 };

    PatrolType patrolType = PatrolType::Sequential;
    /// Automatically: the scene's first way-point map, taken at initialization.
    LoadMap loadMap = LoadMap::Manual;
    /// Kept for the template; nothing reads it.
    std::string mapName;
    engine::Handle<WayPointMap> map;
    /// Metres on the ground plane.
    float tolerance = 0.125f;
    /// Behaviour to switch to at the end of a Finite patrol or without points.
    std::string targetBehaviour = "Idle";
    /// Metres per second while patrolling; taken from the agent when 0.
    float defaultAgentSpeed = 0.0f;
    /// Metres: the agent's stopping distance set when the patrol ends.
    float defaultStopingDistance = 10.0f;
    /// Metres: the agent's stopping distance while patrolling.
    float targetDistance = 1.0f;

    /// The next point's index by patrolType (see above); a Finite patrol at its last point switches the owner.
    std::int32_t GetPoints();
    /// The index of the point nearest to the owner on the ground plane (0 when there is none).
    std::int32_t GetNearest() const;
    /// The point walked to.
    std::int32_t GetCurrentIndex() const { return currentIndex; }
    /// Metres: how close on the ground plane the enemy must come for a point to count as reached.
    float ArrivalDistance() const;

    static void RegisterType();

protected:
    void OnInitialize() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    bool HasPoints() const;

    std::int32_t currentIndex = 0;
    bool closestPointSelected = false;
    bool enabling = false;
    AnimatorSystem1D* animatorSystem = nullptr;
    engine::Handle<engine::NavMeshAgent> navMeshAgent;
};

} // namespace VeloranFPSRuntime::AIModules::Behaviour
