#pragma once
// Health of any object: a float clamped to [minHealth, maxHealth], a death path when it reaches 0 and a revive when
// it rises from exactly 0. Hits play a sound; the level's last enemy hands a finishing hit to the kill camera.

#include "player/Health/HealthComponent.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

#include <memory>

namespace VeloranFPSRuntime::SystemModules::HealthModules {

class ObjectHealth : public HealthComponent {
public:
    /// Health at or below which the level's last enemy is finished by the kill camera instead of the hit.
    static constexpr float kKillCameraHealth = 25.0f;
    /// Hits of this size or more sound as head shots.
    static constexpr float kHeadShotSoundDamage = 90.0f;

    std::shared_ptr<engine::AudioClip> hurtSound;          ///< an ordinary hit
    std::shared_ptr<engine::AudioClip> DeathSound;         ///< the plain death
    std::shared_ptr<engine::AudioClip> HeadShot;           ///< a hit of 90 or more
    engine::Handle<engine::AudioSource> playerAudioSource; ///< plays the hit clips
    engine::Handle<engine::GameObject> EnemyHealth;        ///< floating health bar, hidden at death
    engine::Handle<engine::Transform> EnemyHealthBar;      ///< designer-set, not read here
    engine::Handle<engine::Transform> EnemyMarker;         ///< marker whose object is hidden at death
    float health = 100.0f;
    float minHealth = 0.0f;
    float maxHealth = 100.0f;

    /// Raised after an applied hit with its amount.
    engine::Event<float> OnTakeDamageCallback;
    /// Raised by the death path.
    engine::Event<> OnDeadCallback;
    /// Raised when health rises from exactly 0.
    engine::Event<> OnReviveCallback;

    float GetHealth() const override { return health; }
    bool IsAlive() const override { return health > 0.0f; }
    /// A hit of `amount` (0 or more; a negative amount is ignored, it never heals).
    void TakeDamage(float amount) override;
    /// A hit from `position`: no kill camera and no head-shot sound.
    void TakeDamage(float amount, const engine::Vector3& position) override;

    /// Plain death: the death sound at the object's position (it outlives the object), then the object is destroyed.
    virtual void OnDead();
    virtual void OnRevive() {}
    /// Heals by the absolute value of `amount`.
    virtual void ApplyHealth(float amount);

    /// Stores `value` clamped to the limits; the death path runs when this takes the holder from alive to dead,
    /// the revive when health rises from exactly 0.
    void SetHealth(float value);
    float GetMaxHealth() const { return maxHealth; }
    void SetMaxHealth(float value) { maxHealth = value; }
    float GetMinHealth() const { return minHealth; }
    /// A negative minimum is stored as 0.
    void SetMinHealth(float value) { minHealth = value < 0.0f ? 0.0f : value; }
    /// Hides the floating health bar object.
    void DeactiveEnemyHealth();
    /// The death path: hides the marker and the health bar, OnDead, OnDeadCallback.
    void Internal_OnDead();
    /// OnRevive, OnReviveCallback.
    void Internal_OnRevive();

    static void RegisterType();

protected:
    /// True when this hit belongs to the level's last enemy: a level exists, exactly one enemy is left to kill and
    /// this object is an enemy.
    bool IsLastEnemy() const;
    /// Puts `clip` on the source and starts it when it is silent.
    void PlayHitSound(const std::shared_ptr<engine::AudioClip>& clip);
};

} // namespace VeloranFPSRuntime::SystemModules::HealthModules
