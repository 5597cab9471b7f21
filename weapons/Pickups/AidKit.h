#pragma once
// A first-aid kit: heals a living user by healthPoint (the health clamps it) and goes back to the pool. A user at
// full health still uses it up; a dead one is refused. Its prompt code is 1 while the user is alive and hurt.

#include "weapons/Pickups/InteractiveObject.h"

namespace VeloranFPSRuntime::WeaponModules {

class AidKit : public InteractiveObject {
public:
    /// Health points given. Designer-set.
    float healthPoint = 100.0f;

    int CalculateMessageCode(engine::Transform& other) override;
    bool Execute(engine::Transform& other) override;

    float GetHealthPoint() const { return healthPoint; }
    void SetHealthPoint(float value) { healthPoint = value; }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::WeaponModules
