/*
 * Carries out what follows a character's hits, death and respawn: timed healing, a screen fade
 * with events around it, and a delayed return of health. The character is handed over first,
 * through Initialization or Initialize, and kept as a handle. The two coroutines look it up again
 * after waiting, because it may be gone by then. The RegisterType functions at the end publish the
 * fields under their names in the type registry.
 */
#include "player/Health/CharacterDeathEvent.h"
#include "player/Health/CharacterHealth.h"
#include "player/Health/CharacterRespawnEvent.h"
#include "player/Health/HealthEffect.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"

namespace VeloranFPSRuntime::SystemModules::HealthModules {

void RegenerationEffect::Initialization(CharacterHealth& health) {
    characterHealth = &health;
    // Made before the subscription below, since OnTakeDamageAction uses the pointer without
    // testing it.
    regenerationProcessCoroutine = std::make_unique<CoreModules::Coroutines::CoroutineObject<>>(health);
    delay = delayTime;
    rate = rateTime;
    // The lambda holds a bare `this`, so the effect must stay alive and in place for as long as
    // the character can raise this event.
    health.OnTakeDamageCallback.Add(health, [this](float amount) { OnTakeDamageAction(amount); });
}

void RegenerationEffect::OnTakeDamageAction(float) {
    CharacterHealth* health = characterHealth.Get();
    if (health && health->IsAlive())
        regenerationProcessCoroutine->Start([this] { return RegenerationProcess(); }, true);
}

engine::Routine RegenerationEffect::RegenerationProcess() {
    co_await engine::WaitForSeconds(delay);
    for (;;) {
        CharacterHealth* health = characterHealth.Get();
        // Tested before each step, so a character already at full health gets nothing. With the
        // default values, 97 of 100 rises to 98, 99 and 100, and the test after the next wait ends
        // the routine.
        if (!health || !(health->GetHealth() < health->maxHealth && health->IsAlive())) co_return;
        // Read anew at each step, unlike the waits copied in Initialization, so a changed value
        // counts from the next step.
        health->ApplyHealth(static_cast<float>(increasePoints));
        co_await engine::WaitForSeconds(rate);
    }
}

void FadeInSwitcher::Initialize(HealthComponent&) {
    UIModules::ScreenFadeHandler* fader = screenFadeHandler.Get();
    if (!fader) {
        engine::Log::Error("FadeInSwitcher: screenFadeHandler is not set; the death will not fade the screen.");
        return;
    }
    // Tied to the fader's own event, so aEventCallback is invoked whenever the fader raises it,
    // whoever started the fade.
    fader->OnFadeInCallback.Add([this] { aEventCallback.Invoke(); });
}

void FadeInSwitcher::OnDead() {
    // Invoked before the fade is requested, and also when no fader is set.
    bEventCallback.Invoke();
    if (UIModules::ScreenFadeHandler* fader = screenFadeHandler.Get())
        fader->FadeIn(fadeInDuration, fadeInCurve, fadeInColor);
}

void CharacterRespawnEvent::Initialize(CharacterHealth& health) {
    characterHealth = &health;
}

engine::Routine CharacterRespawnEvent::DelayCoroutine() {
    float left = delay;
    // Counts down by frames so that OnDelayCounter can report the time left. A delay of 1 with
    // frames of 0.5 s reports 1 and 0.5, then ends at 0; a delay of 0 or less reports nothing and
    // goes straight on.
    while (left > 0.0f) {
        OnDelayCounter(left);
        left -= engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    CharacterHealth* health = characterHealth.Get();
    if (!health) co_return;
    if (overrideTransformation)
        health->GetTransform().SetPositionAndRotation(position, engine::Quaternion::Euler(rotation));
    // Comes after the move, so whatever reacts to the new health finds the character at its
    // respawn place. `this->` is needed because the local pointer hides the field of the same
    // name.
    health->ApplyRespawnHealth(this->health);
}

void HealthEffect::RegisterType() {
    TESS_REGISTER_TYPE(HealthEffect, ::engine::NoBase, VeloranFPSRuntime::SystemModules::HealthModules);
}

void RegenerationEffect::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RegenerationEffect, HealthEffect, VeloranFPSRuntime::SystemModules::HealthModules);
    TESS_FIELD(t, increasePoints);
    TESS_FIELD(t, rateTime);
    TESS_FIELD(t, delayTime);
}

void CharacterDeathEvent::RegisterType() {
    TESS_REGISTER_TYPE(CharacterDeathEvent, ::engine::NoBase, VeloranFPSRuntime::SystemModules::HealthModules);
}

void SwitcherEvent::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SwitcherEvent, CharacterDeathEvent, VeloranFPSRuntime::SystemModules::HealthModules);
    TESS_FIELD(t, eventCallback);
}

void FadeInSwitcher::RegisterType() {
    auto t = TESS_REGISTER_TYPE(FadeInSwitcher, CharacterDeathEvent, VeloranFPSRuntime::SystemModules::HealthModules);
    TESS_FIELD(t, screenFadeHandler);
    TESS_FIELD(t, fadeInDuration);
    TESS_FIELD(t, fadeInCurve);
    TESS_FIELD(t, fadeInColor);
    TESS_FIELD(t, bEventCallback);
    TESS_FIELD(t, aEventCallback);
}

void CharacterRespawnEvent::RegisterType() {
    auto t =
        TESS_REGISTER_TYPE(CharacterRespawnEvent, ::engine::NoBase, VeloranFPSRuntime::SystemModules::HealthModules);
    TESS_FIELD(t, health);
    TESS_FIELD(t, delay);
    TESS_FIELD(t, overrideTransformation);
    TESS_FIELD(t, position);
    TESS_FIELD(t, rotation);
}

void RespawnSceneEvent::RegisterType() {
    auto t =
        TESS_REGISTER_TYPE(RespawnSceneEvent, CharacterRespawnEvent, VeloranFPSRuntime::SystemModules::HealthModules);
    TESS_FIELD(t, revive);
}

} // namespace VeloranFPSRuntime::SystemModules::HealthModules
