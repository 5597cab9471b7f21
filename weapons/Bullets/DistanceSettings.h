#pragma once
// One falloff band of an explosion: what reaches a target whose distance lies in the band. The exploding
// projectile applies every band that holds a target's distance; the grenade pushes with the first one only.
// ExplosionReach lists what a blast finds, so both explosions see the same targets.

#include "player/CameraShake/PerlinShake.h"

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class GameObject;
} // namespace engine

namespace VeloranFPSRuntime::WeaponModules {

class DistanceSettings {
public:
    /// (minimum, maximum) distance in metres, both ends included.
    engine::Vector2 distance{0.0f, 10.0f};
    /// Health points, before WeaponUtilities::DamageMultiplier.
    float damage = 15.0f;
    /// Explosion impulse, newton-seconds at the centre.
    float impulse = 10.0f;
    /// Metres the apparent centre of the push is moved down.
    float upwardsModifier = 0.5f;
    /// The camera shake of the player inside the band.
    SystemModules::PerlinShake::Settings shakeSettings = DefaultShake();

    DistanceSettings() = default;
    DistanceSettings(engine::Vector2 distance, int damage, float impulse, float upwardsModifier);
    DistanceSettings(engine::Vector2 distance, float damage, float impulse, float upwardsModifier,
                     SystemModules::PerlinShake::Settings shakeSettings);

    /// A short rotational rumble: modes (6, 1) and (20, 0.2), attack 10, no sustain, decay 1.5, cubic.
    static SystemModules::PerlinShake::Settings DefaultShake();

    /// True when `value` (metres) lies in the band, both ends included.
    bool Holds(float value) const;
    /// damage x WeaponUtilities::DamageMultiplier.
    float GetDamage() const;
    void SetDamage(float value) { damage = value; }
    engine::Vector2 GetDistance() const { return distance; }
    void SetDistance(engine::Vector2 value) { distance = value; }
    float GetImpulse() const { return impulse; }
    void SetImpulse(float value) { impulse = value; }
    float GetUpwardsModifier() const { return upwardsModifier; }
    void SetUpwardsModifier(float value) { upwardsModifier = value; }
    const SystemModules::PerlinShake::Settings& GetShakeSettings() const { return shakeSettings; }
    void SetShakeSettings(SystemModules::PerlinShake::Settings value) { shakeSettings = std::move(value); }

    static void RegisterType();
};

/// The colliders an explosion at `centre` reaches: within `radius` metres on `layers`, trigger colliders excluded,
/// none of `self`'s own. Valid until the end of the frame.
std::vector<engine::Collider*> ExplosionReach(const engine::Vector3& centre, float radius, std::uint32_t layers,
                                              const engine::GameObject& self);

} // namespace VeloranFPSRuntime::WeaponModules
