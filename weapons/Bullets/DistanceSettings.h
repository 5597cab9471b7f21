#pragma once
// One falloff band of an explosion: what reaches a target whose distance lies in the band.

#include "platform/math/Vector2.h"

namespace VeloranFPSRuntime::WeaponModules {

class DistanceSettings {
public:
    /// (minimum, maximum) distance in metres, both ends included.
    engine::Vector2 distance{0.0f, 10.0f};
    /// Health points, before WeaponUtilities::DamageMultiplier.
    float damage = 100.0f;
    /// Explosion impulse, newton-seconds at the centre.
    float impulse = 10.0f;
    /// Metres the apparent centre of the push is moved down.
    float upwardsModifier = 1.0f;

    /// damage x WeaponUtilities::DamageMultiplier.
    float GetDamage() const;

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::WeaponModules
