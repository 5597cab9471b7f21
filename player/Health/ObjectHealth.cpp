#include "player/Health/ObjectHealth.h"

#include "foundation/GameContract/GameContract.h"
#include "foundation/GameContract/ToolkitLinks.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace VeloranFPSRuntime::SystemModules::HealthModules {

using GameContract::GameContracts;

void HealthComponent::RegisterType() {
    TESS_REGISTER_TYPE(HealthComponent, engine::Behaviour, VeloranFPSRuntime::SystemModules::HealthModules);
}

bool ObjectHealth::IsLastEnemy() const {
    if (!GameContracts::HasLevel()) return false;
    const GameContract::ILevelCounters& level = GameContracts::Level();
    if (level.GetEnemyToSpawn() - level.GetEnemiesKilled() != 1) return false;
    // Only an enemy's finishing hit belongs to the kill camera; crates, barrels and the player take theirs.
    return GetComponent<GameContract::IEnemyHealth>() != nullptr;
}

void ObjectHealth::PlayHitSound(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = playerAudioSource.Get();
    if (!source) return;
    source->clip = clip;
    if (source->IsPlaying() || !source->clip || !source->IsActiveAndEnabled()) return;
    source->Play();
    source->PlayDelayed(0.5f);
}

void ObjectHealth::TakeDamage(float amount) {
    if (!(amount >= 0.0f)) return; // negative (or not-a-number) damage never heals
    // The kill camera finishes the level's last enemy; a level without one lets the hit kill it, as every other.
    if (IsLastEnemy() && health - amount <= kKillCameraHealth && GameContracts::Find<GameContract::IKillCamera>()) {
        GameContracts::KillCamera().StartBulletCam();
        return;
    }
    const std::shared_ptr<engine::AudioClip>& clip = amount >= kHeadShotSoundDamage ? HeadShot : hurtSound;
    SetHealth(health - amount);
    OnTakeDamageCallback(amount);
    PlayHitSound(clip);
}

void ObjectHealth::TakeDamage(float amount, const engine::Vector3&) {
    if (!(amount >= 0.0f)) return;
    SetHealth(health - amount);
    OnTakeDamageCallback(amount);
    PlayHitSound(hurtSound);
}

void ObjectHealth::SetHealth(float value) {
    const bool wasAlive = IsAlive();
    const float old = health;
    health = std::min(std::max(value, minHealth), maxHealth);
    if (!IsAlive()) {
        // The death path runs once, when the holder dies; hits on a dead holder change nothing more.
        if (wasAlive) Internal_OnDead();
        return;
    }
    if (old == 0.0f) {
        OnRevive();
        OnReviveCallback();
    }
}

void ObjectHealth::ApplyHealth(float amount) {
    SetHealth(health + std::abs(amount));
}

void ObjectHealth::DeactiveEnemyHealth() {
    if (engine::GameObject* bar = EnemyHealth.Get()) bar->SetActive(false);
}

void ObjectHealth::Internal_OnDead() {
    if (engine::Transform* marker = EnemyMarker.Get()) marker->GetGameObject().SetActive(false);
    DeactiveEnemyHealth();
    OnDead();
    OnDeadCallback();
}

void ObjectHealth::Internal_OnRevive() {
    OnRevive();
    OnReviveCallback();
}

void ObjectHealth::OnDead() {
    // Played from its own object: the holder's source goes with the holder.
    if (DeathSound) engine::AudioSource::PlayClipAtPoint(DeathSound, GetTransform().GetPosition());
    engine::Object::Destroy(&GetGameObject());
}

void ObjectHealth::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ObjectHealth, HealthComponent, VeloranFPSRuntime::SystemModules::HealthModules);
    TESS_FIELD(t, hurtSound);
    TESS_FIELD(t, DeathSound);
    TESS_FIELD(t, HeadShot);
    TESS_FIELD(t, playerAudioSource);
    TESS_FIELD(t, EnemyHealth);
    TESS_FIELD(t, EnemyHealthBar);
    TESS_FIELD(t, EnemyMarker);
    TESS_FIELD(t, health);
    TESS_FIELD(t, minHealth);
    TESS_FIELD(t, maxHealth);
    TESS_EVENT(t, OnTakeDamageCallback);
    TESS_EVENT(t, OnDeadCallback);
    TESS_EVENT(t, OnReviveCallback);
    TESS_METHOD(t, DeactiveEnemyHealth);
}

} // namespace VeloranFPSRuntime::SystemModules::HealthModules
