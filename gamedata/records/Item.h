#pragma once
// One entry of the item-count file: how many of one item type the player owns.

#include "gamedata/records/GameDataEnums.h"

#include <cstdint>

namespace Quorvane {

struct Item {
    Quorvane::ItemType itemType = Quorvane::ItemType::Grenade; ///< 0 in a fresh record, as every number
    std::int32_t amount = 0;                                   ///< count owned, never below 0 when written here

    friend bool operator==(const Item&, const Item&) = default;

    /// Registers the record's fields in file order.
    static void RegisterType();
};

} // namespace Quorvane
