#pragma once
// A pooled hand grenade. PullPin starts its timer; at the end it explodes: every enemy health within coverageRadius
// takes a flat kFlatDamage and counts one grenade kill in the level (once per enemy, however many of its colliders
// the blast reaches), each rigid body in sight of the blast (obstacleLayer) is pushed by the first band of
// distanceSettings that holds its distance, the player's camera jitters once per band, and the copy goes back to
// the pool once its explosion effect has played. The player takes no damage from it.

#include "weapons/Bullets/DistanceSettings.h"

#include "foundation/Coroutines/CoroutineObject.h"
#include "foundation/Pool/PoolObject.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/mesh/Renderer.h"
#include "platform/render/particles/ParticleSystem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VeloranFPSRuntime::WeaponModules {

class PhysicsGrenade : public SystemModules::PoolObject {
public:
    /// What every enemy health in the blast takes, whatever the bands say.
    static constexpr float kFlatDamage = 100.0f;
    /// Scale the blast sphere grows to, over kScatterSeconds.
    static constexpr float kScatterScale = 60.0f;
    static constexpr float kScatterSeconds = 0.5f;

    // Designer-set.
    engine::Handle<engine::ParticleSystem> explosionEffect;
    /// The blast sphere grown at the explosion.
    engine::Handle<engine::GameObject> ScatterEffect;
    std::shared_ptr<engine::AudioClip> explosionSound;
    /// Hidden at the explosion, shown again when pooled.
    std::vector<engine::Handle<engine::Renderer>> grenadeMeshes;
    /// Seconds from the pin pull to the explosion.
    float timer = 5.0f;
    /// Metres.
    float coverageRadius = 10.0f;
    std::uint32_t cullingLayer = 0xFFFFFFFFu;
    /// What hides a body from the push.
    std::uint32_t obstacleLayer = 0xFFFFFFFFu;
    /// Push bands; only the first that holds a body's distance pushes it.
    std::vector<DistanceSettings> distanceSettings;

    void Awake() override;
    void OnEnable() override;

    /// Starts the timer; false while it runs already.
    virtual bool PullPin();
    /// The timer and the explosion.
    virtual engine::Routine StartTimer();

    float GetTimer() const { return timer; }
    void SetTimer(float value) { timer = value; }
    float GetCoverageRadius() const { return coverageRadius; }
    void SetCoverageRadius(float value) { coverageRadius = value; }
    std::uint32_t GetCullingLayer() const { return cullingLayer; }
    void SetCullingLayer(std::uint32_t value) { cullingLayer = value; }
    const std::vector<DistanceSettings>& GetDistanceSettings() const { return distanceSettings; }
    void SetDistanceSettings(std::vector<DistanceSettings> value) { distanceSettings = std::move(value); }
    /// The band at `index`; throws std::out_of_range past the end.
    const DistanceSettings& GetDistanceSetting(int index) const;
    void SetDistanceSetting(int index, const DistanceSettings& value);
    int GetDistanceSettingsCount() const { return static_cast<int>(distanceSettings.size()); }
    const std::vector<engine::Handle<engine::Renderer>>& GetMeshes() const { return grenadeMeshes; }
    engine::ParticleSystem* GetExplosionEffect() const { return explosionEffect.Get(); }
    void SetExplosionEffect(engine::ParticleSystem* value) { explosionEffect = value; }
    engine::Rigidbody* GetRigidbody() const { return grenadeRigidbody.Get(); }
    /// True while the timer or the explosion runs.
    bool IsTicking() const { return timerCoroutine.IsProcessing(); }

    static void RegisterType();

protected:
    void OnBeforePush() override;

private:
    void Blast();
    void GrowScatter();
    void SetMeshesEnabled(bool enabled);

    engine::Handle<engine::Rigidbody> grenadeRigidbody;
    CoreModules::Coroutines::CoroutineObject<> timerCoroutine{*this};
    bool isShakeForPlayer = false;
    bool finishing = false;
};

} // namespace VeloranFPSRuntime::WeaponModules
