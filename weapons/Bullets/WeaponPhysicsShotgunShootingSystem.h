#pragma once
// The physics gun's shotgun form: one bullet per pellet of a ShotgunBulletItem, each with its own aiming ray (so
// each pellet damages a sentry or barrel under the crosshair); one fired bullet counted per trigger pull. Without a
// shotgun item it fires one plain physics shot.

#include "weapons/Bullets/WeaponPhysicsShootingSystem.h"

namespace VeloranFPSRuntime::WeaponModules {

class WeaponPhysicsShotgunShootingSystem : public WeaponPhysicsShootingSystem {
public:
    /// The template bullet's item when it is a shotgun item. Set at creation.
    ShotgunBulletItem* shotgunBulletItem = nullptr;

    void Awake() override;
    static void RegisterType();

protected:
    void MakeShoot() override;
    engine::Vector3 CalculateShootDirection() override;
};

} // namespace VeloranFPSRuntime::WeaponModules
