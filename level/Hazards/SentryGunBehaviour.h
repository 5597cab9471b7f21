#pragma once
// A stationary turret. 4 s after it starts it looks for the player; once the player comes within twice its look
// radius it sweeps its gun back and forth (once per turret), and within the look radius it stops sweeping for
// good, turns towards the player and, while its sight ray meets the player, fires every fireRate seconds for 20.
// The player's physics guns wear its health down through ISentryGun (10 per aiming ray); at 0 it blows up, sets
// the badge preference "SentryDestroyed", vanishes 0.3 s later and is removed 0.8 s after that. Its removal counts
// in the level's sentryGunsDestroyed.
//
// Besides the shot sound on firingSound, the turret has a wake sound (once, the first time the player comes within
// twice its look radius), a turning sound looped while its gun moves (sweeping, or turning more than kTurnSoundAngle
// towards the player) and sparks played on every hit it takes. All of them may be left unset.

#include "foundation/GameContract/ToolkitLinks.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/physics/Physics.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <memory>

namespace engine {
class Animator;
class GameObject;
class Transform;
} // namespace engine

namespace VeloranFPSRuntime {
class FPHealth;
}

namespace Quorvane {

class SentryGunBehaviour : public engine::Behaviour, public VeloranFPSRuntime::GameContract::ISentryGun {
public:
    /// Seconds after the start before the turret looks for the player.
    static constexpr float kFindPlayerDelay = 4.0f;
    /// Damage of one shot at the player.
    static constexpr float kShotDamage = 20.0f;
    /// The idle sweep: the gun's world yaw at its far end, and the seconds of one way.
    static constexpr float kSweepYaw = 340.0f;
    static constexpr float kSweepSeconds = 2.5f;
    /// The gun turns towards the player by frame time x this of the remaining way.
    static constexpr float kTurnRate = 5.0f;
    /// Seconds for the health bar to reach a new value.
    static constexpr float kBarSeconds = 0.2f;
    /// The explosion stands this far below the turret and lasts these seconds.
    static constexpr float kExplosionDrop = 1.5f;
    static constexpr float kExplosionSeconds = 0.7f;
    /// Seconds from the blast to vanishing, and from vanishing to removal.
    static constexpr float kVanishDelay = 0.3f;
    static constexpr float kRemoveDelay = 0.8f;
    /// The turning sound plays while the gun is more than this many degrees off the player's direction.
    static constexpr float kTurnSoundAngle = 2.0f;

    engine::Handle<engine::Transform> gun;      ///< the rotating part
    engine::Handle<engine::Transform> FirPoint; ///< origin and direction of the sight ray
    engine::Handle<engine::ParticleSystem> muzzelFlash1;
    engine::Handle<engine::ParticleSystem> muzzelFlash2;
    engine::Handle<engine::ParticleSystem> BulletTracer1;
    engine::Handle<engine::ParticleSystem> BulletTracer2;
    engine::Handle<engine::Transform> barrel1; ///< never moved by the turret
    engine::Handle<engine::Transform> barrel2;
    float lookRadius = 12.0f;                             ///< metres: detection and sight range
    engine::Handle<engine::Animator> SentaryAnimator;     ///< with the bool parameter "firesntery"
    std::uint32_t layerMask = engine::Physics::AllLayers; ///< what the sight ray hits
    engine::Handle<engine::AudioSource> firingSound;      ///< each shot; also plays the explosion clip
    float sentryGunHealth = 100.0f;                       ///< the bar shows health / 100
    engine::Handle<engine::GameObject> Explosion;         ///< explosion effect template
    std::shared_ptr<engine::AudioClip> ExplosionSound;
    engine::Handle<engine::GameObject> SentaryHealth;   ///< the health bar, hidden until the first hit
    engine::Handle<engine::Transform> SentaryHealthBar; ///< the bar's fill, scaled on x
    float fireRate = 0.5f;                              ///< seconds between shots
    bool StartDetection = false;                        ///< set once the player was found
    bool idleAnimation = true;                          ///< the idle sweep may still start
    double nextFire = 0.0;                              ///< game time of the earliest next shot
    engine::Handle<engine::Transform> target;           ///< the player
    engine::Tween IdleMovement;                         ///< the idle sweep
    std::int32_t fireSentery = 0;                       ///< name hash of "firesntery"
    engine::Handle<VeloranFPSRuntime::FPHealth> playerHealth;
    engine::Handle<engine::AudioSource> wakeSound;    ///< played once, when the player first comes near
    engine::Handle<engine::AudioSource> turnSound;    ///< looped while the gun turns
    engine::Handle<engine::ParticleSystem> hitSparks; ///< played on every hit

    /// Hides the bar, hashes the parameter, "SentryDestroyed" = 0, FindPlayer after kFindPlayerDelay.
    void Start() override;
    /// Sweeps, turns and fires by the player's distance (see the file comment).
    void Update() override;
    /// Counts the destroyed turret in the level and ends the sweep.
    void OnDestroy() override;

    /// A hit: plays the sparks, shows the bar, takes `deductHealth` off and scales the bar to health / 100 over
    /// kBarSeconds; at 0 or less (every such hit) the turret blasts and the bar hides.
    void DeductHealth(float deductHealth) override;
    /// "SentryDestroyed" = 1, the explosion sound and effect, VanishOutSentryGun after kVanishDelay.
    void BlastSentry();
    /// Switches the turret's object off and removes it kRemoveDelay later (called by name).
    void VanishOutSentryGun();
    /// Takes the object tagged "Player" and its health, and starts detecting (called by name); nothing found
    /// leaves the turret dormant.
    void FindPlayer();
    /// Starts the idle sweep: the gun to world (0, kSweepYaw, 0) and back, without end.
    void IdleAnimation();
    /// Turns the gun towards the target on the level plane.
    void FaceTarget();
    /// True when the level-plane sight ray from FirPoint, up to lookRadius on layerMask, first meets a player's
    /// health.
    bool CanSeePlayer() const;

    static void RegisterType();

private:
    /// One shot at the player: damage from the turret's position, the firing flag, flashes, tracers and sound.
    void Fire();
    void SetFiring(bool firing);
    /// Plays the wake sound the first time the player is within twice the look radius.
    void Wake(float distance);
    /// Starts or stops the turning sound as the gun moves or rests.
    void SetTurning(bool turning);
    /// Degrees between the gun's rotation and the level-plane direction to the target (0 without either).
    float AngleToTarget() const;
    bool woken_ = false;
};

} // namespace Quorvane
