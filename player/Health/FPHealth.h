#pragma once
// The player's health: a blood overlay on each hit, camera kicks by damage size, the damage-direction arrows, a
// low-health grayscale with a warning sound, impact damage from collisions and the adrenaline effect. It never
// destroys its object; its death runs the configured death event.

#include "player/CameraShake/KickShake.h"
#include "player/Health/CharacterHealth.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Vector2.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/ui/graphics/Image.h"

#include <memory>
#include <vector>

namespace VeloranFPSRuntime {

/// One camera kick of the player's health, for hits whose amount lies in damageRange (inclusive).
struct DamageShake {
    engine::Vector2 damageRange{0, 100};
    SystemModules::Displacement shakeDirection{{0, 0, 0}, {1, 1, 0.5f}};
    SystemModules::KickShake::Settings shakeSettings;

    static void RegisterType();
};

/// One impact-damage band: `damage` for collision speeds in `velocity` (inclusive, metres per second).
struct VelocityDamage {
    float damage = 0.0f;
    engine::Vector2 velocity;

    VelocityDamage() = default;
    VelocityDamage(int damage, engine::Vector2 velocity) : damage(static_cast<float>(damage)), velocity(velocity) {}

    static void RegisterType();
};

/// Hurt, impact and death clips together; declared for designer data.
struct DamageSounds {
    std::shared_ptr<engine::AudioClip> takeDamageSound;
    std::shared_ptr<engine::AudioClip> velocityDamageSound;
    std::shared_ptr<engine::AudioClip> deathSound;

    DamageSounds() = default;
    DamageSounds(std::shared_ptr<engine::AudioClip> takeDamage, std::shared_ptr<engine::AudioClip> velocityDamage,
                 std::shared_ptr<engine::AudioClip> death)
        : takeDamageSound(std::move(takeDamage)), velocityDamageSound(std::move(velocityDamage)),
          deathSound(std::move(death)) {}

    static void RegisterType();
};

class FPHealth : public SystemModules::HealthModules::CharacterHealth {
public:
    /// Health below this share of the maximum is low.
    static constexpr float kLowHealthShare = 0.1f;

    std::shared_ptr<engine::AudioClip> lowHealthAudioClip;
    engine::Handle<engine::AudioSource> lowHealthAudioSource; ///< loops the warning while health is low
    std::vector<VelocityDamage> velocityDamages;
    std::vector<DamageShake> damageShakes;
    engine::Handle<engine::Image> NormalBloodEffect; ///< faded in and out on each hit
    engine::Handle<engine::ParticleSystem> adrenalineParticle;
    bool previousGrayscaleStatus = false; ///< whether the low-health state is on

    /// A player hit: blood, the object's hit rules, the low-health check and the camera kicks.
    void TakeDamage(float amount) override;
    /// The same, then the damage arrows point at `firePos`.
    void TakeDamage(float amount, const engine::Vector3& firePos) override;
    /// The player dies without losing its object: only the character's death and respawn run.
    void OnDead() override { CharacterHealth::OnDead(); }

    /// Impact damage by the contact's relative speed.
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// Each band holding `velocity` (above 0, while enabled) is a separate player hit.
    virtual void CalculateVelocityDamage(float velocity);

    /// Switches the grayscale and the warning sound when the low-health state changed.
    void CheckForGrayscale();
    /// Plays the adrenaline particles and checks the low-health state again.
    void ShowAdrelineEffect();

    const std::vector<VelocityDamage>& GetVelocityDamageProperties() const { return velocityDamages; }
    void SetVelocityDamageProperties(std::vector<VelocityDamage> value) { velocityDamages = std::move(value); }

    static void RegisterType();

private:
    void RegisterKicks(float amount) const;
};

} // namespace VeloranFPSRuntime
