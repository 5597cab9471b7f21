#pragma once
// The weapon catalogue. A weapon's index in `weapons` is its identifier everywhere in the menus.

#include "gamedata/records/Weapon.h"

#include "platform/serialization/AssetRef.h"
#include "platform/serialization/DataAsset.h"

#include <vector>

namespace Quorvane {

class InventoryList : public engine::DataAsset {
public:
    /// The catalogue's weapons, shared with the asset database that owns them; an entry may be empty.
    std::vector<engine::AssetRef<Weapon>> weapons;

    /// True once the weapon states stored in the weapon list file were applied to this catalogue in this process;
    /// from then on the catalogue's own values are the newest. Run-time state, not a file field.
    bool storedStatesApplied = false;

    /// Registers the asset type and its field.
    static void RegisterType();
};

} // namespace Quorvane
