/*
 * Holds a bounded count of ammunition. Adding and taking are all-or-nothing and report whether the
 * request fitted, while the two setters adjust the count to the capacity.
 */
#include "weapons/Ammo/AmmoSystem.h"

#include "weapons/Shooting/WeaponUtilities.h"

#include "platform/core/Reflection.h"

#include <algorithm>

namespace VeloranFPSRuntime::WeaponModules {

bool AmmoSystem::AddAmmo(int count) {
    if (ammoCount + count > maxAmmoCount) return false;
    ammoCount += count;
    return true;
}

bool AmmoSystem::RemoveAmmo(int count) {
    // Answered before the count is looked at, so an unlimited gun gets true even with an empty
    // magazine.
    if (unlimitedAmmo || WeaponUtilities::UnlimitedAmmo) return true;
    if (ammoCount - count < 0) return false;
    ammoCount -= count;
    return true;
}

void AmmoSystem::SetAmmoCount(int count) {
    if (count < 0) return;
    ammoCount = std::min(count, maxAmmoCount);
}

void AmmoSystem::SetMaxAmmoCount(int count) {
    maxAmmoCount = std::max(0, count);
    // Lowering the capacity from 30 to 20 with 25 loaded leaves 20.
    ammoCount = std::clamp(ammoCount, 0, maxAmmoCount);
}

void AmmoSystem::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AmmoSystem, engine::Behaviour, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, ammoCount);
    TESS_FIELD(t, maxAmmoCount);
    TESS_FIELD(t, unlimitedAmmo);
    TESS_METHOD(t, AddAmmo);
    TESS_METHOD(t, RemoveAmmo);
    TESS_METHOD(t, SetAmmoCount);
}

} // namespace VeloranFPSRuntime::WeaponModules
