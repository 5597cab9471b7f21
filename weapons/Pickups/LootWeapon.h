#pragma once
// A weapon lying on the ground. Its prompt code says what taking it would do, from the user's weapon inventory:
// 4 no inventory, 3 empty-handed (it is added), 0 the same weapon in hand (it cannot be taken), 1 one of the same
// type in hand (they are swapped), 2 one of another type in hand (it replaces the last slot of its type's group).
// Taking it decides again from the inventory as it is then, so a prompt shown earlier cannot mislead it.

#include "weapons/Inventory/EquippableItem.h"
#include "weapons/Pickups/InteractiveObject.h"

#include "platform/serialization/AssetRef.h"

namespace VeloranFPSRuntime::WeaponModules {

class LootWeapon : public InteractiveObject {
public:
    enum Code : int { SameWeapon = 0, SameType = 1, OtherType = 2, EmptyHanded = 3, NoInventory = 4 };

    // Designer-set.
    engine::AssetRef<InventoryModules::EquippableItem> item;
    /// Draw the weapon once added or put in place of another.
    bool autoEquip = true;

    int CalculateMessageCode(engine::Transform& other) override;
    bool Execute(engine::Transform& other) override;

    InventoryModules::EquippableItem* GetItem() const { return item.Get(); }
    void SetItem(InventoryModules::EquippableItem* value) {
        item = engine::AssetRef<InventoryModules::EquippableItem>(value);
    }
    bool AutoEquip() const { return autoEquip; }
    void AutoEquip(bool value) { autoEquip = value; }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::WeaponModules
