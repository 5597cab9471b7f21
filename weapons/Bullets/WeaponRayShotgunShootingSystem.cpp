/*
 * Fires a burst of hitscan rays by running the base MakeShoot once per pellet. Each run calls the
 * override of CalculateShootRay, so every pellet gets its own variance, decal and damage.
 */
#include "weapons/Bullets/WeaponRayShotgunShootingSystem.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::WeaponModules {

void WeaponRayShotgunShootingSystem::Awake() {
    WeaponRayShootingSystem::Awake();
    // Read once here; a later SetBulletItem changes the damage the base uses but not the pellet
    // count or variance.
    shotgunBulletItem = dynamic_cast<ShotgunBulletItem*>(bulletItem.Get());
}

engine::Ray WeaponRayShotgunShootingSystem::CalculateShootRay() {
    engine::Ray ray = WeaponRayShootingSystem::CalculateShootRay();
    if (shotgunBulletItem) ray = engine::Ray(ray.origin, shotgunBulletItem->GenerateVariance(ray.direction));
    return ray;
}

void WeaponRayShotgunShootingSystem::MakeShoot() {
    const int pellets = shotgunBulletItem ? shotgunBulletItem->ballNumber : 1;
    for (int i = 0; i < pellets; ++i)
        WeaponRayShootingSystem::MakeShoot();
}

void WeaponRayShotgunShootingSystem::RegisterType() {
    TESS_REGISTER_TYPE(WeaponRayShotgunShootingSystem, WeaponRayShootingSystem, VeloranFPSRuntime::WeaponModules);
}

} // namespace VeloranFPSRuntime::WeaponModules
