#pragma once
// Base of every component that can be hurt: IDamageable to take damage, IHealth to report it.

#include "player/Health/HealthInterfaces.h"

#include "platform/core/Behaviour.h"

namespace VeloranFPSRuntime::SystemModules::HealthModules {

class HealthComponent : public engine::Behaviour, public IHealth, public virtual IDamageable {
public:
    float GetHealth() const override = 0;
    bool IsAlive() const override = 0;
    void TakeDamage(float amount) override = 0;
    void TakeDamage(float amount, const engine::Vector3& shotPos) override = 0;

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::SystemModules::HealthModules
