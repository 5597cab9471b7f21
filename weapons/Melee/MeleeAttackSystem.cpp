/*
 * Turns attack input into melee strikes and applies damage, push and decals to what the weapon
 * touches. The attack action raises OnAttackCallback and opens a new strike; StartDetection and
 * StopDetection switch the weapon on and off, and its reports arrive in TriggerDetection or
 * CollisionDetection. The set of struck roots, emptied by each attack, limits a strike to one hit
 * per target. A second input path serves the quick strike while the object is inactive.
 */
#include "weapons/Melee/MeleeAttackSystem.h"

#include "weapons/Decals/Decal.h"

#include "foundation/Extensions/IDamageable.h"
#include "foundation/Input/InputReceiver.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/input/InputErrors.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace VeloranFPSRuntime::WeaponModules {

namespace {
// Looks only on the given object, not on its parents; a target without a damageable component
// takes no damage but can still be pushed.
void Damage(engine::GameObject& target, float damage) {
    if (auto* damageable = target.GetComponent<SystemModules::HealthModules::IDamageable>())
        damageable->TakeDamage(damage);
}
} // namespace

void MeleeAttackSystem::Awake() {
    inputReceiver = SystemModules::InputReceiver::GetRuntimeInstance();
    quickUse.Setup(*this);
    meleeAnimatorSystem = GetGameObject().GetComponentInChildren<MeleeAnimatorSystem>(true);
    // Only the named detection strikes; the weapon's other report stays for whoever else listens.
    if (MeleeWeapon* weapon = meleeWeapon.Get()) {
        // The choice is made once, so changing detection later does not move the subscription.
        if (detection == Detection::Trigger)
            weapon->OnTriggerEnterCallback.Add(*this, [this](engine::Collider* c) {
                if (c) TriggerDetection(*c);
            });
        else
            weapon->OnCollisionEnterCallback.Add(*this, [this](const engine::Collision* c) {
                if (c) CollisionDetection(*c);
            });
    }
    SystemModules::InputReceiver* receiver = inputReceiver.Get();
    // The quick action is subscribed here and released in OnDestroy, not on enable and disable,
    // because it has to work while the object is switched off.
    if (!inactiveAccess || !receiver) return;
    try {
        quickAction = &receiver->FindAction(inputActionName);
    } catch (const engine::InputNotFoundError& e) {
        engine::Log::Error("MeleeAttackSystem on '{0}': inputActionName '{1}' names no action ({2}); no quick strike.",
                           GetGameObject().GetName(), inputActionName, e.what());
        return;
    }
    quickSubscription = quickAction->performed.Add([this](const auto&) { OnQuickStrike(); });
}

void MeleeAttackSystem::OnEnable() {
    SystemModules::InputReceiver* receiver = inputReceiver.Get();
    // The check for an existing subscription keeps one press from counting as two attacks.
    if (!receiver || attackSubscription) return;
    attackAction = &receiver->GetAttackAction();
    attackSubscription = attackAction->performed.Add([this](const auto&) { Attack(); });
}

// Clearing the subscription lets the next OnEnable subscribe again.
void MeleeAttackSystem::OnDisable() {
    if (attackAction && attackSubscription) attackAction->performed.Remove(*attackSubscription);
    attackSubscription.reset();
    attackAction = nullptr;
}

void MeleeAttackSystem::OnDestroy() {
    if (quickAction && quickSubscription) quickAction->performed.Remove(*quickSubscription);
    quickSubscription.reset();
    quickUse.Stop();
}

void MeleeAttackSystem::Attack() {
    // Without this, a target hit by an earlier strike could not be hit again.
    struck.clear();
    OnAttackCallback.Raise();
}

void MeleeAttackSystem::StartDetection() {
    if (MeleeWeapon* weapon = meleeWeapon.Get()) weapon->SetEnabled(true);
}

void MeleeAttackSystem::StopDetection() {
    if (MeleeWeapon* weapon = meleeWeapon.Get()) weapon->SetEnabled(false);
}

bool MeleeAttackSystem::FirstStrike(engine::Transform& other) {
    // Keyed by the root object, so an arm and a torso under one character count as one target, and
    // the first collider touched decides which object takes the damage. Separate objects grouped
    // under a common root also share a single hit.
    return struck.insert(other.GetRoot().GetGameObject().GetInstanceID()).second;
}

void MeleeAttackSystem::TriggerDetection(engine::Collider& other) {
    const MeleeWeapon* weapon = meleeWeapon.Get();
    if (!weapon || !FirstStrike(other.GetTransform())) return;
    Damage(other.GetGameObject(), weapon->GetDamage());
    if (weapon->impulse <= 0.0f) return;
    if (engine::Rigidbody* body = other.GetAttachedRigidbody()) {
        // Normalized so that distance does not change the push: an offset of (0, 0, 2) with an
        // impulse of 5 gives (0, 0, 5).
        const engine::Vector3 away = (other.GetTransform().GetPosition() - GetTransform().GetPosition()).Normalized();
        body->AddForce(away * weapon->impulse, engine::ForceMode::Impulse);
    }
}

void MeleeAttackSystem::CollisionDetection(const engine::Collision& collision) {
    const MeleeWeapon* weapon = meleeWeapon.Get();
    engine::GameObject* target = collision.gameObject.Get();
    // FirstStrike comes last because it records the target; a report without a weapon or target
    // must not use up a hit.
    if (!weapon || !target || !FirstStrike(target->GetTransform())) return;
    Damage(*target, weapon->GetDamage());
    if (engine::Rigidbody* body = collision.rigidbody.Get(); body && weapon->impulse > 0.0f) {
        // Along the strike: from the hand toward the first contact.
        const engine::Vector3 at =
            collision.contacts.empty() ? target->GetTransform().GetPosition() : collision.contacts[0].point;
        body->AddForce((at - GetTransform().GetPosition()).Normalized() * weapon->impulse, engine::ForceMode::Impulse);
    }
    // A decal needs a contact point, so it appears only with collision detection and only when
    // contacts were reported.
    if (!collision.contacts.empty()) Decal::Spawn(weapon->GetDecalMapping(), collision.contacts[0]);
}

void MeleeAttackSystem::OnQuickStrike() {
    // While the object is active the attack action already handles strikes, so the quick path
    // stays out.
    if (GetGameObject().IsActiveInHierarchy()) return;
    quickUse.Begin([this] { return QuickStrike(); });
}

engine::Routine MeleeAttackSystem::QuickStrike() {
    Attack();
    co_await engine::WaitForSeconds(kQuickStrikeSeconds);
    // Read again after the wait, so switching inactiveAccess off in the meantime skips the
    // re-equip.
    if (inactiveAccess) quickUse.ReEquip();
}

void MeleeAttackSystem::RegisterType() {
    TESS_REGISTER_ENUM(MeleeAttackSystem::Detection, Trigger, Collision);
    auto t = TESS_REGISTER_TYPE(MeleeAttackSystem, engine::Behaviour, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, meleeWeapon);
    TESS_FIELD(t, detection);
    TESS_FIELD(t, inactiveAccess);
    TESS_FIELD(t, inputActionName);
    TESS_EVENT(t, OnAttackCallback);
    // The two detection switches are registered as methods beside the fields, so they can be found
    // through the type's registration as well as called from code.
    TESS_METHOD(t, StartDetection);
    TESS_METHOD(t, StopDetection);
}

} // namespace VeloranFPSRuntime::WeaponModules
