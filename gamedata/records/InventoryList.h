#pragma once
// The weapon catalogue. A weapon's index in `weapons` is its identifier everywhere in the menus.

#include "gamedata/records/Weapon.h"

#include "platform/core/TypeRegistry.h"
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
    /// The weapon list file's entries as last read (when the states were applied) or written in this process. A
    /// write keeps the entries of weapons this catalogue lacks from here instead of reading the file again, so a
    /// damaged file is met, moved aside and reported by one read only. Run-time state, not a file field.
    std::vector<engine::Json> storedEntries;

    /// Registers the asset type and its field.
    static void RegisterType();
};

} // namespace Quorvane
