#pragma once
// Fights from cover with a gun: shoots the target in bursts (60 / rpm seconds apart, a pause after every `queue`
// rounds) from a magazine of bulletCount rounds with its own reload, moves between cover points that shield it
// from the target at a randomised interval that grows on weaker devices and early levels, crouches at random, and
// when the target stays lost for delayTime walks to where it was last seen and searches around it before handing
// over to targetBehaviour. The round itself is the concrete class's MakeShoot.
//
// Its routines (shooting, cover, search, crouch) run on the controller and end with the behaviour; the cover point
// it holds is released when it leaves the behaviour.

#include "ai/Behaviours/AgentData.h"
#include "ai/Core/AIBehaviour.h"
#include "ai/Health/WeaponBullet.h"
#include "ai/Maps/CoverMap.h"
#include "ai/Vision/FieldOfView.h"

#include "player/Body/HandsIK.h"

#include "foundation/Coroutines/CoroutineObject.h"
#include "foundation/ValueTypes/AnimatorState.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/particles/ParticleSystem.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VeloranFPSRuntime::AIModules {
class AnimatorSystem1D;
}

namespace VeloranFPSRuntime::AIModules::Behaviour {

class AIShootingBehaviour : public AIBehaviour {
public:
    using AnimatorState = CoreModules::ValueTypes::AnimatorState;
    using Routines = CoreModules::Coroutines::CoroutineObject<>;

    /// How a cover point is chosen: the first free one, the nearest, the farthest (each shielding from the target);
    /// NearestRadius re-picks the nearest free one at every cover tick.
    enum class CoverBehaviour : std::int32_t { AnyAvailable = 0, Nearest = 1, Distant = 2, NearestRadius = 3 };
    /// Where the cover map comes from: the scene object named coverMapName, or the designer's reference.
    enum class CoverMapInitialization : std::int32_t { ByName = 0, Manual = 1 };

    /// Which visible target to shoot (NearestRadius as Nearest).
    TargetSelection targetSelection = TargetSelection::First;
    engine::Handle<FieldOfView> fieldOfView;
    /// Rounds per minute within a burst.
    std::int32_t rpm = 850;
    /// Rounds per burst; 0 fires without pauses.
    std::int32_t queue = 7;
    /// Draw each pause between bursts from queueDelayRange.
    bool randomizeQueueDelay = false;
    /// Seconds between bursts.
    float queueDelay = 1.25f;
    /// Seconds (minimum, maximum) of a drawn pause.
    engine::Vector2 queueDelayRange{0.0f, 3.5f};
    std::shared_ptr<engine::AudioClip> fireSound;
    /// Muzzle flash, played on each shot.
    engine::Handle<engine::ParticleSystem> fireEffect;
    /// Magazine size.
    std::int32_t bulletCount = 31;
    /// Seconds: the reload's length, and how often the crouch is refreshed.
    float reloadTime = 2.0f;
    std::shared_ptr<engine::AudioClip> reloadSound;
    AnimatorState fireState{"Fire"};
    AnimatorState reloadState{"Reload"};
    /// Seconds a target must stay lost before the search.
    float delayTime = 5.0f;
    /// Random moves of the search.
    std::int32_t searchSteps = 2;
    /// Metres: the size of each search move.
    float searchStepRadius = 5.5f;
    CoverBehaviour coverBehaviour = CoverBehaviour::AnyAvailable;
    CoverMapInitialization coverMapInitialization = CoverMapInitialization::Manual;
    /// Scene object searched for the cover map with ByName.
    std::string coverMapName = "Idle";
    engine::Handle<CoverMap> coverMap;
    /// Kept for the template; nothing here reads it.
    float reloadCoverRadius = 0.0f;
    /// Agent speed while fighting (taken from the agent when 0) and while moving to a NearestRadius cover.
    AgentData defaultAgent;
    AgentData coverAgent;
    /// Its left-hand weight is 0 during a reload, 1 otherwise.
    engine::Handle<SystemModules::HandsIK> handsIK;
    /// Plays the shot and reload sounds.
    engine::Handle<engine::AudioSource> audioSource;
    /// Behaviour to switch to when a search ends without a target.
    std::string targetBehaviour;

    /// Fires one round at the target.
    virtual void MakeShoot() = 0;

    /// Seconds: the cover interval for a base of `d` seconds, 3 / (tier + 1) + d + 1 / level number (the level
    /// term counts as 1 while the campaign length or level number is not set).
    float GetCoverDelayAmount(float d) const;
    /// With NearestRadius: takes the nearest free point that covers from the target and stands up.
    void Nearest();

    engine::Transform* GetTarget() const { return target.Get(); }
    engine::Collider* GetTargetCollider() const { return targetCollider.Get(); }
    std::int32_t GetBulletCount() const { return currentBulletCount; }
    std::int32_t GetBullets() const { return currentBulletCount; }
    /// The cover point held, or nullptr.
    CoverPoint* GetCoverPoint() const { return coverPoint; }
    /// Where the target was last seen (world).
    const engine::Vector3& GetLastTargetPosition() const { return lastTargetPosition; }
    /// Whether the search routine runs.
    bool IsSearching() const { return searchProcessing && searchProcessing->IsProcessing(); }

    static void RegisterType();

protected:
    void OnInitialize() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    engine::Handle<engine::Animator> animator;

private:
    engine::Routine ShootingRoutine();
    engine::Routine CoverRoutine();
    engine::Routine SearchRoutine();
    engine::Routine CrouchRoutine();
    void StartFighting();
    void StopFighting();
    void Reloaded();
    void SetLeftHand(float weight);
    void ReleaseCover();
    void Hold(CoverPoint* point);
    CoverPoint* PickCover(const engine::Transform& threat);
    void StandUp();
    void SetAgentSpeed(float speed);

    engine::Handle<engine::NavMeshAgent> navMeshAgent;
    engine::Handle<WeaponBullet> weaponBullet;
    AnimatorSystem1D* animatorSystem = nullptr;
    int crouchedHashKey = 0;
    std::unique_ptr<Routines> crouchProcessing;
    std::unique_ptr<Routines> shootingProcessing;
    std::unique_ptr<Routines> coverProcessing;
    std::unique_ptr<Routines> searchProcessing;
    std::int32_t currentBulletCount = 0;
    engine::Vector3 lastTargetPosition;
    engine::Handle<engine::Transform> target;
    engine::Handle<engine::Transform> previousTarget;
    engine::Handle<engine::Collider> targetCollider;
    CoverPoint* coverPoint = nullptr;
    engine::Handle<CoverMap> coverPointMap; // the map coverPoint belongs to
    std::int32_t crouchBehaviourState = 0;
};

} // namespace VeloranFPSRuntime::AIModules::Behaviour
