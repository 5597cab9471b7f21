/*
 * Classifies the weapon in the user's hand against the one lying here, and uses that same code to
 * decide how the pickup enters the inventory. Execute adds, replaces or swaps by the code, and
 * reaches Push only after the inventory has accepted the weapon.
 */
#include "weapons/Pickups/LootWeapon.h"

#include "weapons/Inventory/WeaponInventorySystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace VeloranFPSRuntime::WeaponModules {

using InventoryModules::WeaponInventorySystem;

int LootWeapon::CalculateMessageCode(engine::Transform& other) {
    const auto* inventory = other.GetGameObject().GetComponentInChildren<WeaponInventorySystem>();
    if (!inventory) return NoInventory;
    const InventoryModules::EquippableItem* equipped = inventory->GetEquippedItem();
    if (!equipped) return EmptyHanded;
    // The pointer test comes first, so the very object in hand gives SameWeapon without
    // CompareType being asked.
    if (equipped == item.Get()) return SameWeapon;
    return equipped->CompareType(item.Get()) ? SameType : OtherType;
}

bool LootWeapon::Execute(engine::Transform& other) {
    auto* inventory = other.GetGameObject().GetComponentInChildren<WeaponInventorySystem>();
    InventoryModules::EquippableItem* weapon = item.Get();
    if (!inventory || !weapon) return false;
    switch (CalculateMessageCode(other)) {
    case EmptyHanded:
    case OtherType: {
        // EmptyHanded and OtherType share this branch. The slot group comes from the new weapon's
        // itemType, not from the weapon in hand.
        const bool placed = inventory->GetEquippedItem() ? inventory->ReplaceLastItem(weapon->itemType, weapon)
                                                         : inventory->AddItem(weapon);
        if (!placed) return false;
        // A swap of the same type does not consult autoEquip.
        if (autoEquip) inventory->UseItem(weapon);
        break;
    }
    case SameType:
        if (!inventory->SwapItem(inventory->GetEquippedItem(), weapon)) return false;
        break;
    default:
        return false;
    }
    Push();
    return true;
}

void LootWeapon::RegisterType() {
    auto t = TESS_REGISTER_TYPE(LootWeapon, InteractiveObject, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, item);
    TESS_FIELD(t, autoEquip);
}

} // namespace VeloranFPSRuntime::WeaponModules
