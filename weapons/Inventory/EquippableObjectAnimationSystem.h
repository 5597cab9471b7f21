#pragma once
// The base of a first-person object's animator driver: it draws and puts the object away for the inventory, and
// lists the object's other components (shooting, reloading) that the inventory switches off meanwhile.

#include "weapons/Inventory/IEquippableAnimation.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

#include <vector>

namespace VeloranFPSRuntime::InventoryModules {

class EquippableObjectAnimationSystem : public engine::Behaviour, public IEquippableAnimation {
public:
    /// Designer-set: components that must not act while the object is drawn or put away.
    std::vector<engine::Handle<engine::Behaviour>> behaviours;

    const std::vector<engine::Handle<engine::Behaviour>>& GetAllBehaviours() const { return behaviours; }
    /// Replaces the list.
    void SetBehavioursRange(std::vector<engine::Handle<engine::Behaviour>> value) { behaviours = std::move(value); }
    /// Switches every listed component on, in order (destroyed ones are passed over).
    void EnableBehaviours();
    /// Switches every listed component off, in order.
    void DisableBehaviours();

    static void RegisterType();

private:
    void SwitchBehaviours(bool enabled);
};

} // namespace VeloranFPSRuntime::InventoryModules
