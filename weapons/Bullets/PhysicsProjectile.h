#pragma once
// A bullet that explodes at its first contact. Every object within coverageRadius (trigger colliders excluded) gets
// the damage and push of each band whose distance range holds its distance, once per root object however many of
// its colliders the blast reaches; when that object is the player, each such band also shakes the camera (a
// PerlinShake of the band's settings). The projectile goes back to the pool when its explosion effect and sound end.

#include "weapons/Bullets/DistanceSettings.h"
#include "weapons/Bullets/PhysicsBullet.h"

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/audio/AudioSource.h"
#include "platform/render/particles/ParticleSystem.h"

#include <cstdint>
#include <vector>

namespace VeloranFPSRuntime::WeaponModules {

class PhysicsProjectile : public PhysicsBullet {
public:
    /// Shown while flying.
    engine::Handle<engine::GameObject> projectileMesh;
    engine::Handle<engine::ParticleSystem> explosionEffect;
    /// Metres.
    float coverageRadius = 10.0f;
    std::uint32_t cullingLayer = 0xFFFFFFFFu;
    std::vector<DistanceSettings> distanceSettings{DistanceSettings{}};
    /// Played while flying.
    std::vector<engine::Handle<engine::ParticleSystem>> effects;

    void Awake() override;
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// The explosion: damage and pushes, then the effect, then back to the pool.
    virtual engine::Routine Explode();
    virtual void SendExplosionImpulse(engine::Transform& other, float impulse, float upwardsModifier);

    static void RegisterType();

protected:
    void OnBeforePush() override;

private:
    void Blast();

    engine::Handle<engine::AudioSource> audioSource;
    engine::CollisionDetectionMode storedCollisionDetectionMode = engine::CollisionDetectionMode::Continuous;
    CoreModules::Coroutines::CoroutineObject<> explodeCoroutine{*this};
    bool finishing = false;
};

} // namespace VeloranFPSRuntime::WeaponModules
