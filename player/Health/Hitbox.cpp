/*
 * Forwards hits on a body part to the target's health, after the head rule and the protection have
 * had their say. Both TakeDamage forms end in the same path, which calls the target's one-argument
 * form. The health queries mirror the target and answer 0 and not alive without one.
 */
#include "player/Health/Hitbox.h"

#include "gamedata/managers/GamePlayDataManager.h"

#include "foundation/GameContract/GameContract.h"

#include "platform/core/TypeRegistry.h"
#include "platform/storage/Preferences.h"

#include <cmath>

namespace VeloranFPSRuntime::SystemModules::HealthModules {

float Hitbox::GetHealth() const {
    const HealthComponent* target = targetHealth.Get();
    return target ? target->GetHealth() : 0.0f;
}

bool Hitbox::IsAlive() const {
    const HealthComponent* target = targetHealth.Get();
    return target && target->IsAlive();
}

void Hitbox::OnEnable() {
    if (!targetHealth) SetEnabled(false);
}

float Hitbox::Protect(float amount) {
    // The multiplier is added, not multiplied: with protection at 0 and a multiplier of 5, a hit
    // of 40 passes 45.
    if (protection == 0.0f) return amount + multiplier;
    // Protection 25 against a hit of 40 gives -15, so protection falls to 0 and 15 passes; the
    // multiplier joins in from the next hit.
    const float left = protection - amount;
    if (left < 0.0f) {
        protection = 0.0f;
        return -left; // only the part the protection could not hold
    }
    protection = left;
    return amount;
}

void Hitbox::TakeDamage(float amount) {
    HealthComponent* target = targetHealth.Get();
    if (!target) return;
    if (IsHead) {
        engine::Preferences::SetInt("HeadShot", 1);
        target->TakeDamage(kHeadShotDamage);
        GameContract::GameContracts::Level().CountHeadShot();
        ++Quorvane::GamePlayDataManager::totalHeadShots;
        if (!(target = targetHealth.Get())) return; // the head shot may have removed the character
    }
    if (protection < 0.0f) return; // passes nothing
    // Protect expects 0 or more, so a negative amount counts as a hit of the same size.
    target->TakeDamage(Protect(std::abs(amount)));
}

void Hitbox::TakeDamage(float amount, const engine::Vector3&) {
    TakeDamage(amount);
}

void Hitbox::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Hitbox, engine::Behaviour, VeloranFPSRuntime::SystemModules::HealthModules);
    TESS_FIELD(t, targetHealth);
    TESS_FIELD(t, multiplier);
    TESS_FIELD(t, protection);
    TESS_FIELD(t, IsHead);
}

} // namespace VeloranFPSRuntime::SystemModules::HealthModules
