#include "weapons/Bullets/DistanceSettings.h"

#include "weapons/Shooting/WeaponUtilities.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::WeaponModules {

float DistanceSettings::GetDamage() const {
    return damage * WeaponUtilities::DamageMultiplier;
}

void DistanceSettings::RegisterType() {
    auto t = TESS_REGISTER_TYPE(DistanceSettings, ::engine::NoBase, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, distance);
    TESS_FIELD(t, damage);
    TESS_FIELD(t, impulse);
    TESS_FIELD(t, upwardsModifier);
}

} // namespace VeloranFPSRuntime::WeaponModules
