#pragma once
// Walks to a way point near the enemy and refills its magazine there every 0.5 s until a transition (typically
// one on the bullets left) leaves; with no point within reach it reloads where it stands, and without a map it
// hands over to targetBehaviour at its first frame.

#include "ai/Behaviours/AgentData.h"
#include "ai/Behaviours/BehaviourSupport.h"
#include "ai/Core/AIBehaviour.h"
#include "ai/Health/WeaponBullet.h"
#include "ai/Maps/WayPointMap.h"

#include "player/Body/HandsIK.h"

#include "foundation/Coroutines/CoroutineObject.h"
#include "foundation/ValueTypes/AnimatorState.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/navigation/NavMeshAgent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VeloranFPSRuntime::AIModules {
class AnimatorSystem1D;
}

namespace VeloranFPSRuntime::AIModules::Behaviour {

class AIReloadBehaviour : public AIBehaviour {
public:
    using AnimatorState = CoreModules::ValueTypes::AnimatorState;

    /// MediumRange: any point within twice reloadCoverRadius, drawn uniformly; Nearest: the nearest point, when it
    /// lies within reloadCoverRadius.
    enum class PatrolType : std::int32_t { MediumRange = 0, Nearest = 1 };

    PatrolType patrolType = PatrolType::Nearest;
    /// Metres on the ground plane.
    float reloadCoverRadius = 0.0f;
    LoadMap loadMap = LoadMap::Manual;
    /// Kept for the template; nothing reads it.
    std::string mapName;
    engine::Handle<WayPointMap> map;
    /// Metres on the ground plane: how close the reload point must be (beyond the agent's stopping distance where
    /// the agent halts short of it, as for the patrol).
    float tolerance = 0.125f;
    /// Behaviour to switch to without a map.
    std::string targetBehaviour = "Idle";
    /// Agent settings while reloading (taken from the agent when 0) and on the way to the point.
    AgentData defaultAgent;
    AgentData reloadAgent;
    std::shared_ptr<engine::AudioClip> reloadSound;
    AnimatorState reloadState{"Reload"};
    /// Played when a refill completes.
    AnimatorState fireState{"Fire"};
    /// Refill amount.
    std::int32_t bulletCount = 31;

    /// The reload point's index by patrolType, -1 when there is none.
    std::int32_t GetPoints();
    /// Starts the refill routine (once per activation).
    void StartReloading();
    /// The chosen point, -1 for none.
    std::int32_t GetCurrentIndex() const { return currentIndex; }
    bool IsReloading() const { return reloadProcessing && reloadProcessing->IsProcessing(); }

    static void RegisterType();

protected:
    void OnInitialize() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine ReloadRoutine();
    void ApplyAgent(const AgentData& data);

    std::int32_t currentIndex = -1;
    bool closestPointSelected = false;
    bool reloadProcessingStarted = true;
    engine::Handle<engine::NavMeshAgent> navMeshAgent;
    engine::Handle<WeaponBullet> weaponBullet;
    engine::Handle<engine::Animator> animator;
    engine::Handle<SystemModules::HandsIK> handsIK;
    engine::Handle<engine::AudioSource> audioSource;
    std::unique_ptr<CoreModules::Coroutines::CoroutineObject<>> reloadProcessing;
    AnimatorSystem1D* animatorSystem = nullptr;
    int crouchedHashKey = 0;
};

} // namespace VeloranFPSRuntime::AIModules::Behaviour
