#pragma once
// The hitscan gun's shotgun form: one ray per pellet of a ShotgunBulletItem, each deflected by the item's variance
// and each counted as a fired bullet. Without a shotgun item it fires one plain hitscan shot.

#include "weapons/Bullets/WeaponRayShootingSystem.h"

namespace VeloranFPSRuntime::WeaponModules {

class WeaponRayShotgunShootingSystem : public WeaponRayShootingSystem {
public:
    /// bulletItem when it is a shotgun item. Set at creation.
    ShotgunBulletItem* shotgunBulletItem = nullptr;

    void Awake() override;
    static void RegisterType();

protected:
    void MakeShoot() override;
    engine::Ray CalculateShootRay() override;
};

} // namespace VeloranFPSRuntime::WeaponModules
