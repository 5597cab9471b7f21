/*
 * Both public switches go through one loop that sets the enabled state of the listed components,
 * in list order. The earlier states are not remembered, so enabling also turns on a listed
 * component that was already off before the list was disabled.
 */
#include "weapons/Inventory/EquippableObjectAnimationSystem.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::InventoryModules {

void EquippableObjectAnimationSystem::EnableBehaviours() {
    SwitchBehaviours(true);
}

void EquippableObjectAnimationSystem::DisableBehaviours() {
    SwitchBehaviours(false);
}

void EquippableObjectAnimationSystem::SwitchBehaviours(bool enabled) {
    for (const engine::Handle<engine::Behaviour>& behaviour : behaviours)
        if (engine::Behaviour* b = behaviour.Get()) b->SetEnabled(enabled);
}

void EquippableObjectAnimationSystem::RegisterType() {
    auto t =
        TESS_REGISTER_TYPE(EquippableObjectAnimationSystem, engine::Behaviour, VeloranFPSRuntime::InventoryModules);
    TESS_FIELD(t, behaviours);
}

} // namespace VeloranFPSRuntime::InventoryModules
