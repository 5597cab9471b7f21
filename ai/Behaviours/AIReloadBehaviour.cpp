/*
 * Chooses a reload point on activation, walks the agent to it and then runs a repeating refill
 * routine until the behaviour is disabled. OnEnable picks the point or, when none is in reach,
 * starts the refill at once; otherwise Update starts it on arrival. The refill writes to the
 * owner's WeaponBullet component, from which AIShootingBehaviour reads its count when it is next
 * enabled.
 */
#include "ai/Behaviours/AIReloadBehaviour.h"

#include "ai/Animation/AnimatorSystem1D.h"

#include "foundation/Extensions/VeloranExtension.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

namespace VeloranFPSRuntime::AIModules::Behaviour {

using CoreModules::VeloranExtension;

void AIReloadBehaviour::OnInitialize() {
    AIController* owner = GetOwner();
    if (owner == nullptr) return;
    if (loadMap == LoadMap::Automatically) map = engine::GameObject::FindObjectOfType<WayPointMap>();
    if (!map) engine::Log::Warning("map Not Found");
    engine::NavMeshAgent* agent = AgentOf(owner);
    navMeshAgent = agent;
    // Zero stands for unset: with an agent speed of 3.5, a configured 0 becomes 3.5 and a
    // configured 2 stays 2. This has to happen before the first ApplyAgent, which would otherwise
    // write the zeros to the agent.
    if (agent && defaultAgent.AgentStopingDistance == 0.0f) defaultAgent.AgentStopingDistance = agent->stoppingDistance;
    if (agent && defaultAgent.AgentSpeed == 0.0f) defaultAgent.AgentSpeed = agent->speed;
    animator = owner->GetComponent<engine::Animator>();
    handsIK = owner->GetComponent<SystemModules::HandsIK>();
    audioSource = owner->GetComponent<engine::AudioSource>();
    weaponBullet = owner->GetComponent<WeaponBullet>();
    animatorSystem = AnimatorSystemOf(owner);
    crouchedHashKey = engine::Animator::StringToHash("IsCrouched");
    // Without an owner this is never created, which is why StartReloading and OnDisable test it
    // first.
    reloadProcessing = std::make_unique<CoreModules::Coroutines::CoroutineObject<>>(*owner);
}

void AIReloadBehaviour::ApplyAgent(const AgentData& data) {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->stoppingDistance = data.AgentStopingDistance;
        agent->speed = data.AgentSpeed;
    }
}

void AIReloadBehaviour::OnEnable() {
    closestPointSelected = false;
    // Must be set before the point is chosen, because StartReloading may be called a few lines
    // below and does nothing while this is false.
    reloadProcessingStarted = true;
    if (map) {
        currentIndex = GetPoints();
        if (currentIndex == -1)
            StartReloading();
        else
            closestPointSelected = true;
    }
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->stoppingDistance = reloadAgent.AgentStopingDistance;
        agent->speed = defaultAgent.AgentSpeed;
    }
    ResetDirection(animatorSystem);
    if (engine::Animator* a = animator.Get()) a->SetBool(crouchedHashKey, false);
}

// The two modes use different reaches: with a reloadCoverRadius of 6, Nearest accepts a point up
// to 6 m away and MediumRange draws from those up to 12 m away. The caller takes -1 as the order
// to reload on the spot.
std::int32_t AIReloadBehaviour::GetPoints() {
    const WayPointMap* m = map.Get();
    if (m == nullptr) return -1;
    const engine::Vector3 from = OwnerPosition(GetOwner());
    if (patrolType == PatrolType::Nearest) return m->GetNearestIndex(from, reloadCoverRadius);
    const std::vector<std::int32_t> within = m->GetIndicesWithin(from, 2.0f * reloadCoverRadius);
    if (within.empty()) return -1;
    // Relies on the integer Range leaving out its upper bound; three candidates give an index of
    // 0, 1 or 2.
    return within[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(within.size())))];
}

void AIReloadBehaviour::Update() {
    AIController* owner = GetOwner();
    if (owner == nullptr) return;
    // Tested each frame, so a map lost during the walk ends the behaviour as well.
    if (!map) {
        ApplyAgent(defaultAgent);
        owner->SwitchBehaviour(targetBehaviour);
        return;
    }
    // When OnEnable found no point the refill is already running, and there is nowhere to walk.
    if (!closestPointSelected || currentIndex < 0 || currentIndex >= map->GetPointCount()) return;
    const engine::Transform* point = map->GetPoint(currentIndex);
    if (point == nullptr) return;
    // The destination is sent again each frame until the owner is within the arrival distance.
    if (GroundDistance(owner, point->GetPosition()) > ArrivalDistance(navMeshAgent.Get(), tolerance))
        owner->SetDestination(point->GetPosition());
    else
        StartReloading();
}

// The flag reads the other way round from its name: true means the refill is still to be started.
// Clearing it makes the calls that Update keeps sending from the reload point return at once, so
// the routine is not started over each frame.
void AIReloadBehaviour::StartReloading() {
    if (!reloadProcessingStarted || !reloadProcessing) return;
    reloadProcessingStarted = false;
    ApplyAgent(defaultAgent);
    reloadProcessing->Start([this] { return ReloadRoutine(); }, true);
}

// Has no exit of its own; OnDisable stops it. The magazine is filled only after the wait, so
// leaving during the first half second keeps the old bullet count.
engine::Routine AIReloadBehaviour::ReloadRoutine() {
    for (;;) {
        if (SystemModules::HandsIK* hands = handsIK.Get()) hands->SetLeftHandWeight(0.0f);
        VeloranExtension::CrossFadeInFixedTime(animator.Get(), reloadState);
        if (engine::AudioSource* source = audioSource.Get(); source && reloadSound) {
            source->clip = reloadSound;
            source->Play();
        }
        co_await engine::WaitForSeconds(0.5f);
        VeloranExtension::CrossFadeInFixedTime(animator.Get(), fireState);
        if (WeaponBullet* magazine = weaponBullet.Get()) magazine->SetBulletCount(bulletCount);
        if (SystemModules::HandsIK* hands = handsIK.Get()) hands->SetLeftHandWeight(1.0f);
        ApplyAgent(defaultAgent);
    }
}

void AIReloadBehaviour::OnDisable() {
    if (reloadProcessing) reloadProcessing->Stop();
    // The source is silenced only while it still holds the reload clip, so a sound that has
    // replaced it plays on.
    if (engine::AudioSource* source = audioSource.Get())
        if (source->clip && source->clip == reloadSound) source->Stop();
    if (AIController* owner = GetOwner()) owner->UpdateOrientation(true);
}

void AIReloadBehaviour::RegisterType() {
    TESS_REGISTER_ENUM(PatrolType, MediumRange, Nearest);
    auto t = TESS_REGISTER_TYPE(AIReloadBehaviour, AIBehaviour, VeloranFPSRuntime::AIModules::Behaviour);
    TESS_FIELD(t, patrolType);
    TESS_FIELD(t, reloadCoverRadius);
    TESS_FIELD(t, loadMap);
    TESS_FIELD(t, mapName);
    TESS_FIELD(t, map);
    TESS_FIELD(t, tolerance);
    TESS_FIELD(t, targetBehaviour);
    TESS_FIELD(t, defaultAgent);
    TESS_FIELD(t, reloadAgent);
    TESS_FIELD(t, reloadSound);
    TESS_FIELD(t, reloadState);
    TESS_FIELD(t, fireState);
    TESS_FIELD(t, bulletCount);
}

} // namespace VeloranFPSRuntime::AIModules::Behaviour
