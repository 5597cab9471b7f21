#pragma once
// The shooting behaviour's instant round: a line test from the muzzle to a point spread around the centre of the
// target's collider, with a pooled tracer, damage, a push and an impact decal where it hits.

#include "ai/Behaviours/AIShootingBehaviour.h"

#include "weapons/Bullets/BulletItem.h"
#include "weapons/Bullets/RayTrail.h"

#include "platform/core/Handle.h"
#include "platform/physics/Physics.h"
#include "platform/serialization/AssetRef.h"

#include <cstdint>

namespace VeloranFPSRuntime::AIModules::Behaviour {

class AIRayShooingBehaviour : public AIShootingBehaviour {
public:
    /// The muzzle: where the line and the tracer start, and the push's direction.
    engine::Handle<engine::Transform> firePoint;
    /// Its position is reported to the damaged object as the shot's origin.
    engine::Handle<engine::Transform> enemyPoint;
    /// Damage, push and decals of a round.
    engine::AssetRef<WeaponModules::BulletItem> bullet;
    /// Added to the bullet's push.
    float impulseAmplifier = 1.0f;
    /// Layers the line test hits.
    std::uint32_t cullingLayer = 1u;
    /// Metres: the aim point's x and y are drawn within this of the collider's centre.
    float spreadMultiplier = 0.5f;
    /// Tracer template taken from the pool.
    engine::Handle<WeaponModules::RayTrail> lineRendererEffect;
    /// A tracer model turned towards each aim point (optional).
    engine::Handle<engine::Transform> bulletTracer;

    void MakeShoot() override;

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::AIModules::Behaviour
