/*
 * Holds the numbers of one explosion band and finds the colliders a blast can touch. A caller
 * first collects colliders with ExplosionReach, then asks each band whether it Holds a target's
 * distance, and reads damage, impulse and shake from those that do.
 */
#include "weapons/Bullets/DistanceSettings.h"

#include "weapons/Shooting/WeaponUtilities.h"

#include "foundation/Mathematics/Math.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <memory>
#include <utility>

namespace VeloranFPSRuntime::WeaponModules {

using SystemModules::PerlinShake;

// Leaves shakeSettings to its member initialiser, so a band built this way shakes with
// DefaultShake.
DistanceSettings::DistanceSettings(engine::Vector2 distance, int damage, float impulse, float upwardsModifier)
    : distance(distance), damage(static_cast<float>(damage)), impulse(impulse), upwardsModifier(upwardsModifier) {}

DistanceSettings::DistanceSettings(engine::Vector2 distance, float damage, float impulse, float upwardsModifier,
                                   PerlinShake::Settings shakeSettings)
    : distance(distance), damage(damage), impulse(impulse), upwardsModifier(upwardsModifier),
      shakeSettings(std::move(shakeSettings)) {}

PerlinShake::Settings DistanceSettings::DefaultShake() {
    using SystemModules::Attenuator;
    using SystemModules::Envelope;
    return PerlinShake::Settings(
        SystemModules::Displacement({0.0f, 0.0f, 0.0f}, {0.08f, 0.08f, 0.04f}),
        {PerlinShake::NoiseMode(6.0f, 1.0f), PerlinShake::NoiseMode(20.0f, 0.2f)},
        std::make_shared<Envelope::EnvelopeSettings>(10.0f, 0.0f, 1.5f, SystemModules::Degree::Cubic),
        std::make_shared<Attenuator::StrengthAttenuationSettings>());
}

// With the default range (0, 10), 0 and 10 are in and 10.5 is out. Two bands that share an edge
// both hold a target exactly on it.
bool DistanceSettings::Holds(float value) const {
    return CoreModules::Mathematics::Math::InRange(value, distance);
}

// Scales on reading only. Passing the result back to SetDamage would apply the multiplier a second
// time.
float DistanceSettings::GetDamage() const {
    return damage * WeaponUtilities::DamageMultiplier;
}

std::vector<engine::Collider*> ExplosionReach(const engine::Vector3& centre, float radius, std::uint32_t layers,
                                              const engine::GameObject& self) {
    std::vector<engine::Collider*> found =
        engine::Physics::OverlapSphere(centre, radius, layers, engine::QueryTriggerInteraction::Ignore);
    // Compares object identity, so what is removed is the colliders on `self` itself; one on
    // another object of the same hierarchy stays in the list.
    std::erase_if(found, [&self](const engine::Collider* c) { return &c->GetGameObject() == &self; });
    return found;
}

void DistanceSettings::RegisterType() {
    auto t = TESS_REGISTER_TYPE(DistanceSettings, ::engine::NoBase, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, distance);
    TESS_FIELD(t, damage);
    TESS_FIELD(t, impulse);
    TESS_FIELD(t, upwardsModifier);
    TESS_FIELD(t, shakeSettings);
}

} // namespace VeloranFPSRuntime::WeaponModules
