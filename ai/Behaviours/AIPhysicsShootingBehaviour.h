#pragma once
// The shooting behaviour's physical round: a pooled bullet fired from the muzzle towards the centre of the
// target's collider; the bullet deals its own damage when it hits.

#include "ai/Behaviours/AIShootingBehaviour.h"

#include "weapons/Bullets/PhysicsBullet.h"

#include "foundation/Pool/PoolManager.h"

#include "platform/core/Handle.h"

namespace VeloranFPSRuntime::AIModules::Behaviour {

class AIPhysicsShootingBehaviour : public AIShootingBehaviour {
public:
    engine::Handle<engine::Transform> firePoint;
    /// Bullet template taken from the pool.
    engine::Handle<WeaponModules::PhysicsBullet> bullet;
    /// Added to the bullet's speed.
    float impulseAmplifier = 0.0f;

    void MakeShoot() override;

    static void RegisterType();

protected:
    void OnInitialize() override;

private:
    engine::Handle<SystemModules::PoolManager> poolManager;
};

} // namespace VeloranFPSRuntime::AIModules::Behaviour
