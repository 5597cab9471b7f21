#pragma once
// What a damage dealer reads after a hit, and what hit boxes forward to. IDamageable itself sits in the foundation,
// so that every damage dealer can find it on the object it hit.

#include "foundation/Extensions/IDamageable.h"

namespace VeloranFPSRuntime::SystemModules::HealthModules {

class HealthComponent;

class IHealth {
public:
    virtual ~IHealth() = default;
    /// Health points left.
    virtual float GetHealth() const = 0;
    /// True while health is above 0.
    virtual bool IsAlive() const = 0;
};

class IHitbox {
public:
    virtual ~IHitbox() = default;
    /// The health this hit box forwards to, or nullptr.
    virtual HealthComponent* GetTargetHealth() const = 0;
};

/// A view that turns grey while the player's health is low (the player's camera control implements it; the
/// player's health finds it among the scene's components).
class IGrayscaleCamera {
public:
    virtual ~IGrayscaleCamera() = default;
    virtual void SetGrayscale(bool grayscale) = 0;
};

} // namespace VeloranFPSRuntime::SystemModules::HealthModules
