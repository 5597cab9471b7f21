/*
 * Registers the push-trigger driver and its melee and grenade variants; the variants add no fields
 * of their own, so pushParameter is the one field registered here for all three.
 */
#include "weapons/Animation/PushAnimatorSystem.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::WeaponModules {

void PushAnimatorSystem::RegisterType() {
    auto t = TESS_REGISTER_TYPE(PushAnimatorSystem, EquippableAnimatorDriver, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, pushParameter);
}

void MeleeAnimatorSystem::RegisterType() {
    TESS_REGISTER_TYPE(MeleeAnimatorSystem, PushAnimatorSystem, VeloranFPSRuntime::WeaponModules);
}

void GrenadeAnimatorSystem::RegisterType() {
    TESS_REGISTER_TYPE(GrenadeAnimatorSystem, PushAnimatorSystem, VeloranFPSRuntime::WeaponModules);
}

} // namespace VeloranFPSRuntime::WeaponModules
