#pragma once
// Runs a weapon's view effects: initialises each with its own transform when created, passes its enable and
// disable on, and updates every effect each frame, in list order.

#include "weapons/Animation/WeaponEffect.h"

#include "platform/core/Behaviour.h"

#include <memory>
#include <vector>

namespace VeloranFPSRuntime::WeaponModules {

class WeaponEffectsSystem : public engine::Behaviour {
public:
    /// Designer-set: the effects, each of any effect type.
    std::vector<std::unique_ptr<WeaponEffect>> effects;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::WeaponModules
