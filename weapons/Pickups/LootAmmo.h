#pragma once
// A box of `count` bullets for one weapon. Taken, it fills the reserve of the weapon's reload system (never the
// magazine), or the magazine of a plain ammunition system, as far as there is room. All used: it goes back to the
// pool. Partly used: it stays with the rest when leaveUnusedPart is set, else goes back to the pool and the rest is
// lost. Nothing used (the user lacks the weapon, or it is full): refused, it stays.

#include "weapons/Inventory/EquippableItem.h"
#include "weapons/Pickups/InteractiveObject.h"

#include "platform/serialization/AssetRef.h"

namespace VeloranFPSRuntime::WeaponModules {

class AmmoSystem;

class LootAmmo : public InteractiveObject {
public:
    // Designer-set.
    /// The weapon the bullets are for.
    engine::AssetRef<InventoryModules::EquippableItem> weaponItem;
    /// Bullets in the box.
    int count = 1;
    bool leaveUnusedPart = false;

    /// 1 while bullets remain and the user carries the weapon with room for some of them; else 0.
    int CalculateMessageCode(engine::Transform& other) override;
    bool Execute(engine::Transform& other) override;

    InventoryModules::EquippableItem* GetWeaponItem() const { return weaponItem.Get(); }
    void SetWeaponItem(InventoryModules::EquippableItem* value) {
        weaponItem = engine::AssetRef<InventoryModules::EquippableItem>(value);
    }
    int GetCount() const { return count; }
    void SetCount(int value) { count = value; }
    bool LeaveUnusedPart() const { return leaveUnusedPart; }
    void LeaveUnusedPart(bool value) { leaveUnusedPart = value; }

    static void RegisterType();

private:
    /// The ammunition of the weapon `other` carries; nullptr when it carries no such weapon.
    AmmoSystem* FindAmmo(engine::Transform& other) const;
};

} // namespace VeloranFPSRuntime::WeaponModules
