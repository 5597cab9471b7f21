#pragma once
// One purchasable weapon of the catalogue. Designers set every value; the store and the rewards change the state
// and the amounts at run time, and the weapon list file keeps those changes between runs (InventoryListManager).

#include "gamedata/records/GameDataEnums.h"

#include "platform/serialization/AssetRef.h"
#include "platform/serialization/DataAsset.h"

#include <cstdint>

namespace Quorvane {

class Weapon : public engine::DataAsset {
public:
    // The members carry the data files' member names, which is why they are capitalised.
    /// The weapon's item asset (the weapons layer's EquippableItem, which derives from DataAsset), or none. Weak.
    engine::AssetRef<engine::DataAsset> WeaponItem;
    /// Locked, unlocked or lent for a try; the store and the rewards change it.
    Quorvane::WeaponState WeaponState = Quorvane::WeaponState::Lock;
    /// How the weapon is paid for; stored, acted on by nothing.
    Quorvane::PurchaseType PurchaseType = Quorvane::PurchaseType::None;
    float Amount = 0.0f;              ///< progress towards unlocking (for example videos watched)
    float SuccessAmount = 0.0f;       ///< the progress that unlocks it
    std::int32_t MenuModelNumber = 0; ///< which 3D model the menu shows

    /// Registers the asset type and its fields in file order.
    static void RegisterType();
};

} // namespace Quorvane
