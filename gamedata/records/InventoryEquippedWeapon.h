#pragma once
// The weapon the player takes into the next level, shared by reference: the inventory screen and the settings
// owner set it, the weapon inventory reads it when a level starts.

#include "platform/serialization/AssetRef.h"
#include "platform/serialization/DataAsset.h"

namespace Quorvane {

class InventoryEquippedWeapon : public engine::DataAsset {
public:
    /// The weapon's item asset (the weapons layer's EquippableItem, which derives from DataAsset), or none. Weak:
    /// the asset database owns the item.
    engine::AssetRef<engine::DataAsset> equippableItem;

    /// The equipped item, or nullptr when there is none (or it is gone).
    engine::DataAsset* GetEquippableWeapon() const { return equippableItem.Get(); }
    /// Replaces the equipped item; nullptr clears it. The item stays owned by its database.
    void SetEquippableWeapon(engine::DataAsset* item) { equippableItem = engine::AssetRef<engine::DataAsset>(item); }

    /// Registers the asset type and its field.
    static void RegisterType();
};

} // namespace Quorvane
