#pragma once
// Sits on the root of every first-person object and names the item the object belongs to: the inventory's object
// cache, the HUD's weapon readouts and the grenade and melee systems read it.

#include "weapons/Inventory/EquippableItem.h"

#include "platform/core/Behaviour.h"
#include "platform/serialization/AssetRef.h"

namespace VeloranFPSRuntime::InventoryModules {

class EquippableObjectIdentifier : public engine::Behaviour {
public:
    /// Designer-set on the template. Weak: the asset database owns the item.
    engine::AssetRef<EquippableItem> item;

    EquippableItem* GetItem() const { return item.Get(); }
    void SetItem(EquippableItem* value) { item = engine::AssetRef<EquippableItem>(value); }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::InventoryModules
