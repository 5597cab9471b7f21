/*
 * Applies damage to a hit object and tells the caller whether this hit is the one to report as a
 * kill. Damage and health are looked up on the object hit, but the book is keyed by its root, so
 * hits on different parts of one body count as one kill.
 */
#include "weapons/Bullets/KillBook.h"

#include "player/Health/HealthInterfaces.h"

#include "weapons/Shooting/WeaponLinks.h"

#include "foundation/Extensions/IDamageable.h"

#include "platform/core/GameObject.h"

namespace VeloranFPSRuntime::WeaponModules {

std::int64_t KillBook::RootId(engine::Transform& other) {
    return other.GetRoot().GetGameObject().GetInstanceID();
}

KillBook::Outcome KillBook::SendDamage(engine::Transform& other, float damage) {
    auto* damageable = other.GetGameObject().GetComponent<SystemModules::HealthModules::IDamageable>();
    if (!damageable) return Outcome::NoHealth;
    // Damage goes first, so the health read below already includes this hit. An object with no
    // readable health has still taken the damage when NoHealth is returned.
    damageable->TakeDamage(damage);
    // The player layer's health, or a stand-in that answers only whether it lives.
    bool alive = false;
    if (const auto* health = other.GetGameObject().GetComponent<SystemModules::HealthModules::IHealth>())
        alive = health->IsAlive();
    else if (const auto* stand = other.GetGameObject().GetComponent<IHitHealth>())
        alive = stand->IsAlive();
    else
        return Outcome::NoHealth;
    if (alive) {
        NoteAlive(other);
        return Outcome::Alive;
    }
    // For a body with 20 health hit three times for 15, the results are Alive, Killed, Dead.
    return NoteKilled(other) ? Outcome::Killed : Outcome::Dead;
}

void KillBook::NoteAlive(engine::Transform& other) {
    killedInstanceIDs.erase(RootId(other));
}

bool KillBook::NoteKilled(engine::Transform& other) {
    // insert reports false for an ID already present, which makes the test and the entry one step.
    return killedInstanceIDs.insert(RootId(other)).second;
}

bool KillBook::Contains(engine::Transform& other) const {
    return killedInstanceIDs.contains(RootId(other));
}

} // namespace VeloranFPSRuntime::WeaponModules
