/*
 * Relays the physics callbacks of the striking collider to subscribers as events and scales the
 * damage on request. It filters nothing: whoever subscribes decides what counts as a strike.
 */
#include "weapons/Melee/MeleeWeapon.h"

#include "weapons/Shooting/WeaponUtilities.h"

#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace VeloranFPSRuntime::WeaponModules {

void MeleeWeapon::OnTriggerEnter(engine::Collider& other) {
    OnTriggerEnterCallback.Raise(&other);
}

void MeleeWeapon::OnCollisionEnter(const engine::Collision& collision) {
    OnCollisionEnterCallback.Raise(&collision);
}

float MeleeWeapon::GetDamage() const {
    // The multiplier is read at each call and `damage` stays unscaled: 40 with a multiplier of 1.5
    // gives 60.
    return damage * WeaponUtilities::DamageMultiplier;
}

void MeleeWeapon::RegisterType() {
    auto t = TESS_REGISTER_TYPE(MeleeWeapon, engine::Behaviour, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, damage);
    TESS_FIELD(t, impulse);
    TESS_FIELD(t, decalMapping);
    TESS_EVENT(t, OnTriggerEnterCallback);
}

} // namespace VeloranFPSRuntime::WeaponModules
