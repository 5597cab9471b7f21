/*
 * Fires a burst of physics bullets by running the base MakeShoot once per pellet. Each run calls
 * the override of CalculateShootDirection, which casts a fresh aiming ray and then varies its
 * direction.
 */
#include "weapons/Bullets/WeaponPhysicsShotgunShootingSystem.h"

#include "foundation/GameContract/GameContract.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::WeaponModules {

void WeaponPhysicsShotgunShootingSystem::Awake() {
    WeaponPhysicsShootingSystem::Awake();
    PhysicsBullet* original = bullet.Get();
    // Read once here, so the template bullet has to be set before Awake; SetBullet does not
    // refresh this pointer.
    shotgunBulletItem = original ? dynamic_cast<ShotgunBulletItem*>(original->GetBulletItem()) : nullptr;
}

engine::Vector3 WeaponPhysicsShotgunShootingSystem::CalculateShootDirection() {
    const engine::Vector3 direction = WeaponPhysicsShootingSystem::CalculateShootDirection();
    // The direction is not yet unit length here; the base MakeShoot normalises it after the
    // variance.
    return shotgunBulletItem ? shotgunBulletItem->GenerateVariance(direction) : direction;
}

void WeaponPhysicsShotgunShootingSystem::MakeShoot() {
    if (GameContract::GameContracts::HasLevel()) GameContract::GameContracts::Level().CountShots(1);
    const int pellets = shotgunBulletItem ? shotgunBulletItem->ballNumber : 1;
    for (int i = 0; i < pellets; ++i)
        WeaponPhysicsShootingSystem::MakeShoot();
}

void WeaponPhysicsShotgunShootingSystem::RegisterType() {
    TESS_REGISTER_TYPE(WeaponPhysicsShotgunShootingSystem, WeaponPhysicsShootingSystem,
                       VeloranFPSRuntime::WeaponModules);
}

} // namespace VeloranFPSRuntime::WeaponModules
