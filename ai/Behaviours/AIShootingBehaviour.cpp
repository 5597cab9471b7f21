/*
 * Runs a fight as several coroutines that share the target chosen by Update: one fires and
 * reloads, one moves between cover points, one keeps the enemy crouched, and one searches after
 * the target is lost. Update refreshes the target, its collider and its last position each frame,
 * and the routines read them when they resume. Derived classes supply the round itself through
 * MakeShoot. OnInitialize must run before OnEnable, since it creates the routine holders, and
 * OnDisable stops the routines and gives up the held cover.
 */
#include "ai/Behaviours/AIShootingBehaviour.h"

#include "ai/Animation/AnimatorSystem1D.h"
#include "ai/Behaviours/BehaviourSupport.h"

#include "gamedata/managers/PlayerDataManager.h"

#include "foundation/Extensions/VeloranExtension.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"

namespace VeloranFPSRuntime::AIModules::Behaviour {

using CoreModules::VeloranExtension;

// Without an owner the routine holders stay null, so their users test them before starting or
// stopping anything.
void AIShootingBehaviour::OnInitialize() {
    AIController* owner = GetOwner();
    if (owner == nullptr) return;
    animator = owner->GetComponent<engine::Animator>();
    crouchedHashKey = engine::Animator::StringToHash("IsCrouched");
    crouchProcessing = std::make_unique<Routines>(*owner);
    shootingProcessing = std::make_unique<Routines>(*owner);
    coverProcessing = std::make_unique<Routines>(*owner);
    searchProcessing = std::make_unique<Routines>(*owner);
    currentBulletCount = bulletCount;
    weaponBullet = owner->GetComponent<WeaponBullet>();
    engine::NavMeshAgent* agent = AgentOf(owner);
    navMeshAgent = agent;
    if (agent && defaultAgent.AgentSpeed == 0.0f) defaultAgent.AgentSpeed = agent->speed;
    animatorSystem = AnimatorSystemOf(owner);
}

void AIShootingBehaviour::OnEnable() {
    // Another behaviour may have changed the magazine since the last activation, as
    // AIReloadBehaviour does when it refills it. Without the component the count carries on from
    // the previous fight.
    if (const WeaponBullet* magazine = weaponBullet.Get()) currentBulletCount = magazine->GetBulletCount();
    // A map that is already set wins over the name; a failed lookup is tried again at the next
    // activation.
    if (!coverMap && coverMapInitialization == CoverMapInitialization::ByName)
        if (engine::GameObject* named = engine::GameObject::Find(coverMapName))
            coverMap = named->GetComponent<CoverMap>();
    if (shootingProcessing) shootingProcessing->Start([this] { return ShootingRoutine(); });
    SetAgentSpeed(defaultAgent.AgentSpeed);
    if (coverProcessing) coverProcessing->Start([this] { return CoverRoutine(); });
    ResetDirection(animatorSystem);
    // Relies on the integer Range leaving out its upper bound, so the result is 0 or 1 and only 1
    // crouches. StandUp reads this value later to know whether there is a crouch to undo.
    crouchBehaviourState = engine::Random::Range(0, 2);
    if (crouchBehaviourState == 1 && crouchProcessing) crouchProcessing->Start([this] { return CrouchRoutine(); });
}

void AIShootingBehaviour::Update() {
    const FieldOfView* vision = fieldOfView.Get();
    engine::Transform* seen = vision ? vision->GetTarget(targetSelection) : nullptr;
    target = seen;
    // The collider is looked up only when the target changes, not on every frame.
    if (target.Get() != previousTarget.Get()) {
        targetCollider = seen ? seen->GetGameObject().GetComponent<engine::Collider>() : nullptr;
        previousTarget = seen;
    }
    if (seen == nullptr) {
        // Reached on each frame without a target, so it relies on Start leaving a search that is
        // under way alone.
        if (searchProcessing) searchProcessing->Start([this] { return SearchRoutine(); });
        return;
    }
    AIController* owner = GetOwner();
    if (owner == nullptr) return;
    engine::Transform& self = owner->GetTransform();
    const engine::Vector3 look = seen->GetPosition() - self.GetPosition();
    if (look.SqrMagnitude() > 0.0f) self.SetRotation(engine::Quaternion::LookRotation(look));
    // Where SearchRoutine goes first once the target is out of sight.
    lastTargetPosition = seen->GetPosition();
}

void AIShootingBehaviour::OnDisable() {
    StopFighting();
    // The search belongs to this behaviour: left running it would switch the controller away from whatever
    // behaviour came next.
    if (searchProcessing) searchProcessing->Stop();
    if (engine::AudioSource* source = audioSource.Get())
        if (source->clip && source->clip == reloadSound) source->Stop();
    if (AIController* owner = GetOwner()) owner->UpdateOrientation(true);
    StandUp();
    ReleaseCover();
}

// Resumes what StopFighting halted, when the search finds a target again. The crouch is not part
// of this pair.
void AIShootingBehaviour::StartFighting() {
    if (shootingProcessing) shootingProcessing->Start([this] { return ShootingRoutine(); });
    if (coverProcessing) coverProcessing->Start([this] { return CoverRoutine(); });
}

void AIShootingBehaviour::StopFighting() {
    if (shootingProcessing) shootingProcessing->Stop();
    if (coverProcessing) coverProcessing->Stop();
}

void AIShootingBehaviour::SetLeftHand(float weight) {
    if (SystemModules::HandsIK* hands = handsIK.Get()) hands->SetLeftHandWeight(weight);
}

void AIShootingBehaviour::SetAgentSpeed(float speed) {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->speed = speed;
}

// The animator flag has to be cleared here, because stopping the crouch routine leaves it set. An
// activation that drew 0 never raised the flag and leaves it alone.
void AIShootingBehaviour::StandUp() {
    ResetDirection(animatorSystem);
    if (crouchBehaviourState != 1) return;
    if (crouchProcessing) crouchProcessing->Stop();
    if (engine::Animator* a = animator.Get()) a->SetBool(crouchedHashKey, false);
}

// The own count and the magazine component are written together, here and after each shot, so that
// other readers of the component see the same number.
void AIShootingBehaviour::Reloaded() {
    SetLeftHand(1.0f);
    currentBulletCount = bulletCount;
    if (WeaponBullet* magazine = weaponBullet.Get()) magazine->SetBulletCount(currentBulletCount);
}

// The rate, the reload time and the fixed pause are read once, so changes to them take effect when
// the routine is next started. The burst counter is local too, and a restart begins a new burst.
engine::Routine AIShootingBehaviour::ShootingRoutine() {
    // Seconds between shots: an rpm of 600 gives 60 / 600 = 0.1. An rpm of 0 or less gives a wait
    // of 0 instead of a division by zero.
    const float burstWait = rpm > 0 ? 60.0f / static_cast<float>(rpm) : 0.0f;
    const float reloadWait = reloadTime;
    float pause = queueDelay;
    std::int32_t burst = 0;
    for (;;) {
        // Comes before the target test, so an empty magazine is refilled even with nobody in
        // sight. The count changes only after the wait; if StopFighting interrupts it,
        // StartFighting begins the reload again from the start.
        if (currentBulletCount <= 0) {
            SetLeftHand(0.0f);
            VeloranExtension::CrossFadeInFixedTime(animator.Get(), reloadState);
            if (engine::AudioSource* source = audioSource.Get(); source && reloadSound) {
                source->clip = reloadSound;
                source->Play();
            }
            co_await engine::WaitForSeconds(reloadWait);
            Reloaded();
        }
        if (!target) {
            // Without this wait the loop would spin forever inside one frame while there is no
            // target.
            co_await engine::NextFrame();
            continue;
        }
        MakeShoot();
        VeloranExtension::CrossFadeInFixedTime(animator.Get(), fireState);
        if (engine::AudioSource* source = audioSource.Get(); source && fireSound) source->PlayOneShot(fireSound);
        if (engine::ParticleSystem* flash = fireEffect.Get()) flash->Play();
        --currentBulletCount;
        if (WeaponBullet* magazine = weaponBullet.Get()) magazine->SetBulletCount(currentBulletCount);
        // With a queue of 3 and 0.1 s between shots, rounds leave at 0, 0.1 and 0.2 s, and then
        // the pause replaces the usual wait. A queue of 0 turns bursts off, and the counter is not
        // touched.
        if (queue > 0 && ++burst >= queue) {
            burst = 0;
            if (randomizeQueueDelay) pause = engine::Random::Range(queueDelayRange.x, queueDelayRange.y);
            co_await engine::WaitForSeconds(pause);
            continue;
        }
        co_await engine::WaitForSeconds(burstWait);
    }
}

// Gives seconds that shrink as the quality tier and the level rise. For tier 2, level 4 and d = 2
// the sum is 3 / 3 + 2 + 0.25 = 3.25; with d = 4 it is 5.25.
float AIShootingBehaviour::GetCoverDelayAmount(float d) const {
    using Quorvane::PlayerDataManager;
    const std::int32_t tier = PlayerDataManager::QualityLevel.Get();
    const std::int32_t total = PlayerDataManager::TotalLevels.Get();
    const std::int32_t level = PlayerDataManager::CurrentLevelNumber.Get();
    // total / (total * level) is 1 / level; before the menus set the campaign it counts as the first level.
    const float levelTerm =
        total > 0 && level > 0 ? static_cast<float>(total) / static_cast<float>(total * level) : 1.0f;
    return 3.0f / static_cast<float>(tier + 1) + d + levelTerm;
}

// Only chooses a point and does not mark it; Hold does that. A null result means no map, no owner,
// no fitting point, or the NearestRadius mode, which Nearest handles.
CoverPoint* AIShootingBehaviour::PickCover(const engine::Transform& threat) {
    CoverMap* map = coverMap.Get();
    const AIController* owner = GetOwner();
    if (map == nullptr || owner == nullptr) return nullptr;
    const engine::Transform& self = owner->GetTransform();
    switch (coverBehaviour) {
    case CoverBehaviour::AnyAvailable:
        return map->TryGetFirstAvailablePoint(self, threat);
    case CoverBehaviour::Nearest:
        return map->TryGetNearestPoint(self, threat);
    case CoverBehaviour::Distant:
        return map->TryGetDistantPoint(self, threat);
    case CoverBehaviour::NearestRadius:
        break;
    }
    return nullptr;
}

// Null leaves the present hold untouched, so a failed choice does not give up the old point.
void AIShootingBehaviour::Hold(CoverPoint* point) {
    if (point == nullptr) return;
    // Must come before the assignments below, because ReleaseCover works on the members and clears
    // them both. Holding the same point again only renews its mark.
    if (point != coverPoint) ReleaseCover();
    coverPoint = point;
    coverPointMap = coverMap;
    if (AIController* owner = GetOwner()) point->Occupy(owner->GetGameObject());
}

void AIShootingBehaviour::ReleaseCover() {
    const AIController* owner = GetOwner();
    // The mark is lifted only if it is this enemy's own, so a point since taken by another stays
    // taken. Throughout, coverPoint is used only while coverPointMap is still set, as the point
    // belongs to that map.
    if (coverPoint && coverPointMap && owner && coverPoint->IsHeldBy(owner->GetGameObject()))
        coverPoint->IsOccupied(false);
    coverPoint = nullptr;
    coverPointMap = nullptr;
}

void AIShootingBehaviour::Nearest() {
    if (coverBehaviour != CoverBehaviour::NearestRadius) return;
    CoverMap* map = coverMap.Get();
    const AIController* owner = GetOwner();
    const engine::Transform* threat = target.Get();
    if (map == nullptr || owner == nullptr || threat == nullptr) return;
    // The point this enemy holds competes with the free ones: it keeps it while it is still the nearest, instead of
    // being pushed to another by its own mark.
    CoverPoint* held = coverPoint && coverPointMap ? coverPoint : nullptr;
    if (held) held->IsOccupied(false);
    CoverPoint* found = map->TryGetNearestPoint(owner->GetTransform(), *threat);
    // Marked again before the result is examined, so the hold survives a search that finds
    // nothing. If another point won, Hold releases this one.
    if (held) held->Occupy(owner->GetGameObject());
    if (found == nullptr) return;
    SetAgentSpeed(coverAgent.AgentSpeed);
    Hold(found);
    // Ends the crouch for the rest of this activation, since only OnEnable starts it.
    StandUp();
}

engine::Routine AIShootingBehaviour::CoverRoutine() {
    for (;;) {
        // At tier 2 and level 4 this waits between 3.25 and 5.25 s, and the end of the loop adds
        // another 0.25 s to each round.
        co_await engine::WaitForSeconds(engine::Random::Range(GetCoverDelayAmount(2.0f), GetCoverDelayAmount(4.0f)));
        AIController* owner = GetOwner();
        const engine::Transform* threat = target.Get();
        if (owner != nullptr && threat != nullptr) {
            // While the fight lasts, Update turns the owner towards the target itself; OnDisable
            // restores the setting with true.
            owner->UpdateOrientation(false);
            if (coverMap) {
                // A point is kept as long as it still covers against the threat, so the enemy does
                // not change places each round.
                if (coverPoint == nullptr || !coverPointMap || !coverPoint->IsCover(*threat)) {
                    if (coverBehaviour == CoverBehaviour::NearestRadius)
                        Nearest();
                    else
                        Hold(PickCover(*threat));
                }
                if (coverPoint != nullptr && coverPointMap) {
                    // For NearestRadius the choice is renewed even while the held point still
                    // covers; in the other modes this returns at once.
                    Nearest();
                    if (const engine::Transform* stand = coverPoint->GetPoint())
                        owner->SetDestination(stand->GetPosition());
                }
            }
            // Without a cover map the enemy holds its ground and keeps shooting.
        }
        co_await engine::WaitForSeconds(0.25f);
    }
}

// Raises the crouch flag again every reloadTime seconds until StandUp stops it.
engine::Routine AIShootingBehaviour::CrouchRoutine() {
    for (;;) {
        if (engine::Animator* a = animator.Get()) a->SetBool(crouchedHashKey, true);
        co_await engine::WaitForSeconds(reloadTime);
    }
}

// Waits delayTime before giving up the fight. A target that is back by then leaves steps at 0, so
// the loop and the switch are both skipped and the fight goes on undisturbed.
engine::Routine AIShootingBehaviour::SearchRoutine() {
    co_await engine::WaitForSeconds(delayTime);
    AIController* owner = GetOwner();
    if (owner == nullptr) co_return;
    std::int32_t steps = 0;
    if (!target) {
        StopFighting();
        ReleaseCover();
        owner->SetDestination(lastTargetPosition);
        steps = searchSteps;
    }
    while (steps > 0) {
        if (target) {
            StartFighting();
            co_return;
        }
        // Each arrival uses up one step and draws the next goal within searchStepRadius of the
        // previous one, so the search drifts away from where the target was last seen. With 3
        // steps the loop ends one frame after the third arrival.
        if (owner->IsReachDestination()) {
            const engine::Vector2 move = engine::Random::InsideUnitCircle();
            lastTargetPosition = lastTargetPosition + engine::Vector3(move.x, 0.0f, move.y) * searchStepRadius;
            --steps;
        }
        owner->SetDestination(lastTargetPosition);
        co_await engine::NextFrame();
    }
    // With an empty targetBehaviour the owner stays in this behaviour, and Update starts another
    // search on its next frame without a target.
    if (!target && !targetBehaviour.empty()) owner->SwitchBehaviour(targetBehaviour);
}

// Registers the settings type that AIReloadBehaviour uses as well.
void AgentData::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AgentData, engine::NoBase, VeloranFPSRuntime::AIModules::Behaviour);
    TESS_FIELD(t, AgentStopingDistance);
    TESS_FIELD(t, AgentSpeed);
}

void AIShootingBehaviour::RegisterType() {
    TESS_REGISTER_ENUM(CoverBehaviour, AnyAvailable, Nearest, Distant, NearestRadius);
    TESS_REGISTER_ENUM(CoverMapInitialization, ByName, Manual);
    auto t = TESS_REGISTER_TYPE(AIShootingBehaviour, AIBehaviour, VeloranFPSRuntime::AIModules::Behaviour);
    TESS_FIELD(t, targetSelection);
    TESS_FIELD(t, fieldOfView);
    TESS_FIELD(t, rpm);
    TESS_FIELD(t, queue);
    TESS_FIELD(t, randomizeQueueDelay);
    TESS_FIELD(t, queueDelay);
    TESS_FIELD(t, queueDelayRange);
    TESS_FIELD(t, fireSound);
    TESS_FIELD(t, fireEffect);
    TESS_FIELD(t, bulletCount);
    TESS_FIELD(t, reloadTime);
    TESS_FIELD(t, reloadSound);
    TESS_FIELD(t, fireState);
    TESS_FIELD(t, reloadState);
    TESS_FIELD(t, delayTime);
    TESS_FIELD(t, searchSteps);
    TESS_FIELD(t, searchStepRadius);
    TESS_FIELD(t, coverBehaviour);
    TESS_FIELD(t, coverMapInitialization);
    TESS_FIELD(t, coverMapName);
    TESS_FIELD(t, coverMap);
    TESS_FIELD(t, reloadCoverRadius);
    TESS_FIELD(t, defaultAgent);
    TESS_FIELD(t, coverAgent);
    TESS_FIELD(t, handsIK);
    TESS_FIELD(t, audioSource);
    TESS_FIELD(t, targetBehaviour);
}

} // namespace VeloranFPSRuntime::AIModules::Behaviour
