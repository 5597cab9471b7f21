/*
 * Runs a turret as a chain of states driven by the player's distance. Start schedules FindPlayer,
 * which fills the target and opens the gate that Update checks; from then on each frame picks
 * between waiting, sweeping, and tracking with fire. Hits arrive separately through DeductHealth,
 * which leads to BlastSentry and then to the delayed VanishOutSentryGun. The sweep tween, the
 * firing flag of the animator and the next shot time are shared between these steps, so a change
 * to one state must leave them fit for the next.
 */
#include "level/Hazards/SentryGunBehaviour.h"

#include "level/Spawning/LevelManager.h"

#include "player/Health/FPHealth.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/Tweens.h"

namespace Quorvane {

using VeloranFPSRuntime::FPHealth;

namespace {
constexpr const char* kSentryDestroyedKey = "SentryDestroyed";
constexpr const char* kFiringParameter = "firesntery";

void PlayEffect(const engine::Handle<engine::ParticleSystem>& effect) {
    if (engine::ParticleSystem* p = effect.Get()) p->Play();
}

/// The level-plane rotation from `from` towards `to`; false when they stand on one vertical line.
bool LookOnPlane(const engine::Vector3& from, const engine::Vector3& to, engine::Quaternion& look) {
    // Dropping the height keeps the gun level, whether the player stands above or below it.
    engine::Vector3 direction = to - from;
    direction.y = 0.0f;
    // A zero direction cannot be normalized, so the caller gets false and leaves `look` unused.
    if (direction.SqrMagnitude() <= 0.0f) return false;
    look = engine::Quaternion::LookRotation(direction.Normalized());
    return true;
}
} // namespace

void SentryGunBehaviour::Start() {
    if (engine::GameObject* bar = SentaryHealth.Get()) bar->SetActive(false);
    // Hashed once here because SetFiring passes the number to the animator on each call.
    fireSentery = engine::Animator::StringToHash(kFiringParameter);
    // All turrets share this one key: each start clears it and each blast sets it to 1.
    engine::Preferences::SetInt(kSentryDestroyedKey, 0);
    Invoke("FindPlayer", kFindPlayerDelay);
}

void SentryGunBehaviour::FindPlayer() {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    if (!player) return; // dormant
    target = engine::Handle<engine::Transform>(&player->GetTransform());
    // The health may be missing on the tagged object; Fire then still shows its effects but deals
    // no damage.
    playerHealth = engine::Handle<FPHealth>(player->GetComponent<FPHealth>());
    StartDetection = true;
}

void SentryGunBehaviour::Update() {
    const engine::Transform* player = target.Get();
    if (!StartDetection || !player) return;
    // This distance includes height, while the aiming below works on the level plane only.
    const float d = engine::Vector3::Distance(player->GetPosition(), GetTransform().GetPosition());
    Wake(d);
    // With the default radius of 12 the sweep starts between 12 and 24 metres. Clearing the flag
    // keeps later frames from starting a second tween on the same gun.
    if (d > lookRadius && d <= 2.0f * lookRadius && idleAnimation) {
        IdleAnimation();
        idleAnimation = false;
    }
    if (d > lookRadius) {
        SetFiring(false);
        if (engine::AudioSource* sound = firingSound.Get()) sound->Stop();
        // Out of range the gun moves only by the sweep, so the turning sound follows the tween's
        // state.
        SetTurning(IdleMovement.IsActive());
        return;
    }
    // The sweep ends for good once the player is in range: no more loops, at its end, gone.
    IdleMovement.Kill(true);
    FaceTarget();
    // Measured after this frame's turn, so the sound stops as soon as the gun has come within the
    // limit.
    SetTurning(AngleToTarget() > kTurnSoundAngle);
    // The next shot time starts at 0, so the first clear sight fires without a wait. A shot at
    // 10.0 s with a fireRate of 0.5 blocks further ones until the clock has passed 10.5 s.
    if (CanSeePlayer() && engine::Time::ScaledTime() > nextFire) {
        nextFire = engine::Time::ScaledTime() + fireRate;
        Fire();
    }
}

void SentryGunBehaviour::Fire() {
    // Damage goes straight to the stored health; the tracers are only for show, and the sight ray
    // in Update decides whether a shot happens.
    if (FPHealth* health = playerHealth.Get()) health->TakeDamage(kShotDamage, GetTransform().GetPosition());
    // The flag stays set between shots; Update clears it when the player is beyond the look
    // radius.
    SetFiring(true);
    PlayEffect(muzzelFlash1);
    PlayEffect(muzzelFlash2);
    PlayEffect(BulletTracer1);
    PlayEffect(BulletTracer2);
    if (engine::AudioSource* sound = firingSound.Get()) sound->Play();
}

void SentryGunBehaviour::SetFiring(bool firing) {
    if (engine::Animator* animator = SentaryAnimator.Get()) animator->SetBool(fireSentery, firing);
}

void SentryGunBehaviour::Wake(float distance) {
    if (woken_ || distance > 2.0f * lookRadius) return;
    woken_ = true;
    if (engine::AudioSource* sound = wakeSound.Get()) sound->Play();
}

void SentryGunBehaviour::SetTurning(bool turning) {
    engine::AudioSource* sound = turnSound.Get();
    // Acts only when the playing state differs from the wanted one, so calling this every frame
    // does not restart the sound.
    if (!sound || sound->IsPlaying() == turning) return;
    if (turning)
        sound->Play();
    else
        sound->Stop();
}

float SentryGunBehaviour::AngleToTarget() const {
    const engine::Transform* g = gun.Get();
    const engine::Transform* player = target.Get();
    engine::Quaternion look;
    // Without a usable direction the answer is 0, which Update reads as a gun at rest.
    if (!g || !player || !LookOnPlane(GetTransform().GetPosition(), player->GetPosition(), look)) return 0.0f;
    return engine::Quaternion::Angle(g->GetRotation(), look);
}

void SentryGunBehaviour::IdleAnimation() {
    engine::Transform* g = gun.Get();
    if (!g) return;
    // The tween is kept in the field because it loops without end: one way takes 2.5 s, out and
    // back 5 s, until Update or OnDestroy kills it.
    IdleMovement =
        engine::Tweens::Rotate(*g, engine::Vector3(0.0f, kSweepYaw, 0.0f), kSweepSeconds, engine::RotateMode::FullAngle)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void SentryGunBehaviour::FaceTarget() {
    engine::Transform* g = gun.Get();
    const engine::Transform* player = target.Get();
    engine::Quaternion look;
    if (!g || !player || !LookOnPlane(GetTransform().GetPosition(), player->GetPosition(), look)) return;
    // Turns by a share of what is left, so the gun slows as it lines up: a frame of 0.02 s covers
    // 0.1 of the way, taking a gun 40 degrees off to 36, then to 32.4.
    g->SetRotation(engine::Quaternion::Slerp(g->GetRotation(), look, engine::Time::DeltaTime() * kTurnRate));
}

bool SentryGunBehaviour::CanSeePlayer() const {
    const engine::Transform* eye = FirPoint.Get();
    if (!eye) return false;
    engine::Vector3 forward = eye->GetForward();
    forward.y = 0.0f;
    if (forward.SqrMagnitude() <= 0.0f) return false;
    // The ray follows FirPoint's own forward, not the line to the target, so firing waits until
    // that point faces the player. The nearest hit on layerMask decides, and a wall on it blocks
    // the shot.
    const auto hit = engine::Physics::Raycast(eye->GetPosition(), forward.Normalized(), lookRadius, layerMask);
    if (!hit) return false;
    const engine::Collider* collider = hit->collider.Get();
    return collider && collider->GetGameObject().GetComponent<FPHealth>() != nullptr;
}

void SentryGunBehaviour::DeductHealth(float deductHealth) {
    PlayEffect(hitSparks);
    if (engine::GameObject* bar = SentaryHealth.Get()) bar->SetActive(true);
    sentryGunHealth -= deductHealth;
    if (engine::Transform* fill = SentaryHealthBar.Get()) {
        engine::Vector3 scale = fill->GetLocalScale();
        // The divisor is fixed at 100: a first hit of 10 on the default health leaves 90 and an x
        // scale of 0.9.
        scale.x = sentryGunHealth / 100.0f;
        engine::Tweens::Scale(*fill, scale, kBarSeconds);
    }
    if (sentryGunHealth <= 0.0f) {
        BlastSentry();
        if (engine::GameObject* bar = SentaryHealth.Get()) bar->SetActive(false);
    }
}

void SentryGunBehaviour::BlastSentry() {
    engine::Preferences::SetInt(kSentryDestroyedKey, 1);
    // The explosion clip borrows the firing source, so it needs both the source and the clip to be
    // set.
    if (engine::AudioSource* sound = firingSound.Get(); sound && ExplosionSound) sound->PlayOneShot(ExplosionSound);
    if (const engine::GameObject* effect = Explosion.Get()) {
        const engine::Vector3 at = GetTransform().GetPosition() - engine::Vector3(0.0f, kExplosionDrop, 0.0f);
        engine::Object::Destroy(engine::GameObject::Instantiate(*effect, at, engine::Quaternion::Identity()),
                                kExplosionSeconds);
    }
    Invoke("VanishOutSentryGun", kVanishDelay);
}

void SentryGunBehaviour::VanishOutSentryGun() {
    GetGameObject().SetActive(false);
    engine::Object::Destroy(&GetGameObject(), kRemoveDelay);
}

void SentryGunBehaviour::OnDestroy() {
    // The count rises at the object's destruction, not at the blast, and is skipped when there is
    // no current level.
    if (LevelManager* level = LevelManager::Current()) ++level->sentryGunsDestroyed;
    // Covers a turret destroyed while still sweeping, when the player never came within the look
    // radius.
    IdleMovement.Kill();
}

void SentryGunBehaviour::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SentryGunBehaviour, engine::Behaviour, Quorvane);
    TESS_FIELD(t, gun);
    TESS_FIELD(t, FirPoint);
    TESS_FIELD(t, muzzelFlash1);
    TESS_FIELD(t, muzzelFlash2);
    TESS_FIELD(t, BulletTracer1);
    TESS_FIELD(t, BulletTracer2);
    TESS_FIELD(t, barrel1);
    TESS_FIELD(t, barrel2);
    TESS_FIELD(t, lookRadius);
    TESS_FIELD(t, SentaryAnimator);
    TESS_FIELD(t, layerMask);
    TESS_FIELD(t, firingSound);
    TESS_FIELD(t, sentryGunHealth);
    TESS_FIELD(t, Explosion);
    TESS_FIELD(t, ExplosionSound);
    TESS_FIELD(t, SentaryHealth);
    TESS_FIELD(t, SentaryHealthBar);
    TESS_FIELD(t, fireRate);
    TESS_FIELD(t, StartDetection);
    TESS_FIELD(t, idleAnimation);
    TESS_FIELD(t, nextFire);
    TESS_FIELD(t, target);
    TESS_FIELD(t, fireSentery);
    TESS_FIELD(t, playerHealth);
    TESS_FIELD(t, wakeSound);
    TESS_FIELD(t, turnSound);
    TESS_FIELD(t, hitSparks);
    // FindPlayer and VanishOutSentryGun are also named as strings in the Invoke calls above, so
    // those names must stay in step.
    TESS_METHOD(t, DeductHealth);
    TESS_METHOD(t, BlastSentry);
    TESS_METHOD(t, VanishOutSentryGun);
    TESS_METHOD(t, FindPlayer);
    TESS_METHOD(t, IdleAnimation);
    TESS_METHOD(t, FaceTarget);
    TESS_METHOD(t, CanSeePlayer);
}

} // namespace Quorvane
