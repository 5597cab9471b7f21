/*
 * Runs a character through death and return to life. Awake hands the character to its two events,
 * and Start then sets up effects and hit boxes. OnDead fires the death event and starts the
 * respawn event's delay routine, which heals through ApplyRespawnHealth; the revive then arrives
 * at OnRevive.
 */
#include "player/Health/CharacterHealth.h"

#include "player/Health/Hitbox.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::SystemModules::HealthModules {

void CharacterHealth::Awake() {
    respawnDelayCoroutine = std::make_unique<CoreModules::Coroutines::CoroutineObject<>>(*this);
    if (characterRespawnEvent) characterRespawnEvent->Initialize(*this);
    if (characterDeathEvent) characterDeathEvent->Initialize(*this);
}

void CharacterHealth::Start() {
    InitializeHealthEffects();
    InitializeHealthHitAreas();
}

void CharacterHealth::OnDisable() {
    if (respawnDelayCoroutine) respawnDelayCoroutine->Stop();
}

void CharacterHealth::InitializeHealthEffects() {
    for (const std::unique_ptr<HealthEffect>& effect : healthEffect)
        if (effect) effect->Initialization(*this);
}

void CharacterHealth::InitializeHealthHitAreas() {
    for (Hitbox* hitbox : GetGameObject().GetComponentsInChildren<Hitbox>())
        hitbox->Initialize(*this);
}

void CharacterHealth::OnDead() {
    if (characterDeathEvent) characterDeathEvent->OnDead();
    if (characterRespawnEvent && respawnDelayCoroutine) {
        // The routine works on a raw pointer, so characterRespawnEvent must not be replaced while
        // the delay runs.
        CharacterRespawnEvent* event = characterRespawnEvent.get();
        respawnDelayCoroutine->Start([event] { return event->DelayCoroutine(); }, true);
    }
}

void CharacterHealth::OnRevive() {
    if (!characterRespawnEvent) return;
    // A revive from inside the delay routine lets the routine end by itself.
    if (!respawning && respawnDelayCoroutine) respawnDelayCoroutine->Stop();
    characterRespawnEvent->OnRevive();
}

void CharacterHealth::ApplyRespawnHealth(float amount) {
    // Set only around the heal, so that OnRevive can tell a heal made by the delay routine from
    // one made elsewhere, which has to stop the pending delay.
    respawning = true;
    ApplyHealth(amount);
    respawning = false;
}

void CharacterHealth::RegisterType() {
    TESS_REGISTER_ENUM(DeathAnimation, AnimationOnly, RagdollOnly, Blend);
    auto t = TESS_REGISTER_TYPE(CharacterHealth, ObjectHealth, VeloranFPSRuntime::SystemModules::HealthModules);
    TESS_FIELD(t, healthEffect);
    TESS_FIELD(t, characterRespawnEvent);
    TESS_FIELD(t, characterDeathEvent);
}

} // namespace VeloranFPSRuntime::SystemModules::HealthModules
