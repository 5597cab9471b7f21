#pragma once
// A gun that fires pooled PhysicsBullets from its fire point toward the point under the screen centre. Its aiming
// ray also carries the game's direct damage to sentry guns (10 per ray) and explosive barrels (100 per ray), whatever
// the bullet then hits. Every shot counts one fired bullet in the level (a shotgun's pellets count as one).

#include "weapons/Bullets/KillBook.h"
#include "weapons/Bullets/PhysicsBullet.h"
#include "weapons/Shooting/WeaponShootingSystem.h"

#include "platform/render/camera/Camera.h"

#include <cstdint>

namespace VeloranFPSRuntime::WeaponModules {

class WeaponPhysicsShootingSystem : public WeaponShootingSystem {
public:
    /// Sentry health taken by each aiming ray.
    static constexpr float kSentryDamage = 10.0f;
    /// Barrel health taken by each aiming ray.
    static constexpr float kBarrelDamage = 100.0f;

    /// Viewport point of the aiming ray (the screen centre).
    engine::Vector3 ViewportCenter{0.5f, 0.5f, 0.0f};
    /// The bullet template taken from the pool. Designer-set.
    engine::Handle<PhysicsBullet> bullet;
    /// Added to the bullet's speed.
    float bulletSpeedMultiplier = 1.15f;

    engine::Event<PhysicsBullet*> OnFireBulletCallback;
    engine::Event<engine::Transform*> OnBulletCollisionCallback;
    engine::Event<engine::Transform*> OnBulletHealthCollisionCallback;
    engine::Event<engine::Transform*> OnBulletHealthCollisionKillCallback;

    void Awake() override;

    PhysicsBullet* GetBullet() const { return bullet.Get(); }
    void SetBullet(PhysicsBullet* value) { bullet = value; }
    float GetImpulseAmplifier() const { return bulletSpeedMultiplier; }
    void SetImpulseAmplifier(float value) { bulletSpeedMultiplier = value; }
    engine::Camera* GetMainCamera() const { return camera.Get(); }
    engine::Camera* GetCamera() const { return camera.Get(); }
    std::uint32_t GetBulletCollisionMask() const { return cullingLayer; }

    static void RegisterType();

protected:
    void MakeShoot() override;
    /// Toward the aimed point from the fire point (not normalised); the camera's forward when the ray hits nothing.
    virtual engine::Vector3 CalculateShootDirection();
    /// The aiming ray's own damage to a sentry gun or barrel under the crosshair.
    void DamageAimedTarget(engine::Transform& hit);

    engine::Handle<engine::Camera> camera;
    std::uint32_t cullingLayer = 0xFFFFFFFFu;

private:
    void RegisterBullet(PhysicsBullet* copy);
    KillBook killedInstanceIDs;
};

} // namespace VeloranFPSRuntime::WeaponModules
