#include "weapons/WeaponsTypes.h"

#include "weapons/Ammo/AmmoSystem.h"
#include "weapons/Ammo/WeaponReloadSystem.h"
#include "weapons/Ammo/WeaponSequentialReloadSystem.h"
#include "weapons/Ammo/WeaponStandardReloadSystem.h"
#include "weapons/Shooting/WeaponShootingSystem.h"

#include "player/PlayerTypes.h"

namespace VeloranFPSRuntime {

void RegisterWeaponsTypes() {
    // Bases before what derives from them; each registration returns the first entry when repeated.
    RegisterPlayerTypes();
    WeaponModules::AmmoSystem::RegisterType();
    WeaponModules::WeaponReloadSystem::RegisterType();
    WeaponModules::WeaponStandardReloadSystem::RegisterType();
    WeaponModules::WeaponSequentialReloadSystem::RegisterType();
    WeaponModules::WeaponShootingSystem::RegisterType(); // with the fire modes, sounds and recoil mappings
}

} // namespace VeloranFPSRuntime
