/*
 * Turns an item type into text for display or messages.
 */
#include "gamedata/records/GameDataEnums.h"

namespace Quorvane {

std::string ItemTypeName(ItemType type) {
    switch (type) {
    case ItemType::None:
        return "None";
    case ItemType::Grenade:
        return "Grenade";
    case ItemType::Adernaline:
        return "Adernaline";
    case ItemType::Gold:
        return "Gold";
    case ItemType::Weapon:
        return "Weapon";
    }
    // Reached only by values without a case, so a stored 7 becomes "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace Quorvane
