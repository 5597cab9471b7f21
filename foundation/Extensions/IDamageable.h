#pragma once
// The one damage contract of everything in a level that can be hurt. It is declared here, below the health
// components that implement it, so that the foundation's damage helper and every damage dealer can find it on the
// object they hit.

#include "platform/math/Vector3.h"

namespace VeloranFPSRuntime::SystemModules::HealthModules {

class IDamageable {
public:
    virtual ~IDamageable() = default;
    /// Applies `amount` of damage (health points).
    virtual void TakeDamage(float amount) = 0;
    /// Applies `amount` of damage from a shot fired at `shotPos` (world, metres).
    virtual void TakeDamage(float amount, const engine::Vector3& shotPos) = 0;
};

} // namespace VeloranFPSRuntime::SystemModules::HealthModules
