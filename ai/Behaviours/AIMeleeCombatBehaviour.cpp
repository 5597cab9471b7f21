/*
 * Runs two activities side by side while enabled: Update refreshes the target and turns the body,
 * while a coroutine waits for reach and carries out the attacks. They share the target, so the
 * coroutine judges reach by what Update last saw. holdingBody records that an attack has stopped
 * movement. OnInitialize has to run first, as it creates the coroutine object that OnEnable
 * starts.
 */
#include "ai/Behaviours/AIMeleeCombatBehaviour.h"

#include "ai/Behaviours/BehaviourSupport.h"

#include "foundation/Extensions/IDamageable.h"
#include "foundation/Extensions/VeloranExtension.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"

#include <algorithm>

namespace VeloranFPSRuntime::AIModules::Behaviour {

using SystemModules::HealthModules::IDamageable;

void AIMeleeCombatBehaviour::OnInitialize() {
    AIController* owner = GetOwner();
    if (owner == nullptr) return;
    animator = owner->GetComponent<engine::Animator>();
    transform = &owner->GetTransform();
    attackCoroutine = std::make_unique<CoreModules::Coroutines::CoroutineObject<>>(*owner);
}

void AIMeleeCombatBehaviour::OnEnable() {
    if (attackCoroutine) attackCoroutine->Start([this] { return AttackRoutine(); });
}

void AIMeleeCombatBehaviour::OnDisable() {
    // Stopping the routine during one of its waits skips its own ReleaseBody call, so the release
    // is made here; otherwise the enemy would enter the next behaviour with its movement still
    // off.
    if (attackCoroutine) attackCoroutine->Stop();
    ReleaseBody();
}

void AIMeleeCombatBehaviour::ReleaseBody() {
    // Movement is handed back only if an attack took it, so leaving between attacks does not touch
    // the controller.
    if (!holdingBody) return;
    holdingBody = false;
    if (AIController* owner = GetOwner()) owner->IsMoving(true);
}

void AIMeleeCombatBehaviour::Update() {
    const FieldOfView* vision = fieldOfView.Get();
    if (targetSelection != TargetSelection::NearestRadius)
        target = vision ? vision->GetTarget(targetSelection) : nullptr;
    engine::Transform* self = transform.Get();
    const engine::Transform* t = target.Get();
    if (self == nullptr || t == nullptr) return;
    engine::Vector3 look = t->GetPosition() - self->GetPosition();
    look.y = 0.0f;
    // A target directly above, below or on the same spot leaves no ground direction to look along,
    // so the rotation stays as it is.
    if (look.SqrMagnitude() <= 0.0f) return;
    // At 0.02 s a frame the factor is 0.1, a tenth of the remaining turn, so the turn slows as it
    // nears the target.
    self->SetRotation(engine::Quaternion::Slerp(self->GetRotation(), engine::Quaternion::LookRotation(look),
                                                engine::Time::DeltaTime() * 5.0f));
}

std::int32_t AIMeleeCombatBehaviour::FetchAttackStateIndex(std::int32_t current) const {
    const auto n = static_cast<std::int32_t>(attackStateProperties.size());
    if (n == 0) return 0;
    if (attackState == AttackState::Random) return engine::Random::Range(0, n);
    // With three attacks, 0 leads to 1, 1 to 2, and 2 back to 0.
    return current + 1 >= n ? 0 : current + 1;
}

bool AIMeleeCombatBehaviour::InReach() const {
    const engine::Transform* t = target.Get();
    return t != nullptr && GroundDistance(GetOwner(), t->GetPosition()) <= attackDistance;
}

engine::Routine AIMeleeCombatBehaviour::AttackRoutine() {
    for (;;) {
        AIController* owner = GetOwner();
        if (owner == nullptr) co_return;
        if (attackStateProperties.empty() || !owner->IsReachDestination() || !InReach()) {
            co_await engine::NextFrame();
            continue;
        }
        owner->IsMoving(false);
        holdingBody = true;
        currentAttackStateIndex = FetchAttackStateIndex(currentAttackStateIndex);
        // A copy, because the entry is still needed after the waits below, and a change to the
        // list in the meantime could invalidate a reference.
        const AttackStateProperties attack = attackStateProperties[static_cast<std::size_t>(currentAttackStateIndex)];
        CoreModules::VeloranExtension::CrossFadeInFixedTime(animator.Get(), attack.state);
        co_await engine::WaitForSeconds(attack.damageTime);
        // The target may have moved off or been destroyed during the wait. InReach also rules out
        // null, which the dereference below relies on.
        if (InReach())
            if (auto* damageable = target->GetGameObject().GetComponent<IDamageable>())
                damageable->TakeDamage(static_cast<float>(attack.damageAmount));
        // A blow at 0.4 s in a 1 s attack leaves 0.6 s to wait. If damageTime exceeds time, the
        // rest is cut to 0 and the attack lasts for damageTime.
        co_await engine::WaitForSeconds(std::max(0.0f, attack.time - attack.damageTime));
        ReleaseBody();
        co_await engine::NextFrame();
    }
}

void AttackStateProperties::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AttackStateProperties, engine::NoBase, VeloranFPSRuntime::AIModules::Behaviour);
    TESS_FIELD(t, state);
    TESS_FIELD(t, time);
    TESS_FIELD(t, damageTime);
    TESS_FIELD(t, damageAmount);
}

void AIMeleeCombatBehaviour::RegisterType() {
    TESS_REGISTER_ENUM(AttackState, Sequental, Random);
    auto t = TESS_REGISTER_TYPE(AIMeleeCombatBehaviour, AIBehaviour, VeloranFPSRuntime::AIModules::Behaviour);
    TESS_FIELD(t, targetSelection);
    TESS_FIELD(t, fieldOfView);
    TESS_FIELD(t, attackState);
    TESS_FIELD(t, attackDistance);
    TESS_FIELD(t, attackStateProperties);
}

} // namespace VeloranFPSRuntime::AIModules::Behaviour
