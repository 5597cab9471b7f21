#pragma once
// A damage receiver on a body collider that forwards hits to its character's health, worn down by its protection.
// A head hit box also deals a fixed 100 first and counts a head shot.

#include "player/Health/HealthComponent.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace VeloranFPSRuntime::SystemModules::HealthModules {

class Hitbox : public engine::Behaviour, public IHitbox, public IHealth, public IDamageable {
public:
    /// Damage a head hit deals before the regular hit.
    static constexpr float kHeadShotDamage = 100.0f;

    engine::Handle<HealthComponent> targetHealth;
    float multiplier = 0.0f;  ///< added to hits once protection is gone
    float protection = 25.0f; ///< damage this box absorbs; 0 passes everything, below 0 nothing
    bool IsHead = false;

    HealthComponent* GetTargetHealth() const override { return targetHealth.Get(); }
    float GetHealth() const override;
    bool IsAlive() const override;
    /// A hit of |amount|: the head rule, then what protection lets through goes to the target.
    void TakeDamage(float amount) override;
    /// The same as the one-argument form: where the shot came from changes nothing for a hit box.
    void TakeDamage(float amount, const engine::Vector3& shotPos) override;

    /// Switches itself off without a target (it still takes the hits dealers hand it directly).
    void OnEnable() override;

    void Initialize(HealthComponent& target) { targetHealth = &target; }
    float GetMultiplier() const { return multiplier; }
    void SetMultiplier(float value) { multiplier = value; }
    float GetProtection() const { return protection; }
    void SetProtection(float value) { protection = value; }

    static void RegisterType();

private:
    /// The part of a hit of `amount` (0 or more) that passes, wearing protection (0 or more) down.
    float Protect(float amount);
};

} // namespace VeloranFPSRuntime::SystemModules::HealthModules
