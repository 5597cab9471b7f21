#pragma once
// The enumerations of the player's data. Every file stores them as their integer values, so their names are
// deliberately not registered with the TypeRegistry (a registered enum is written by name).

#include <cstdint>
#include <string>

namespace Quorvane {

/// The countable goods of the store, the rewards and the item-count file.
enum class ItemType : std::int32_t { None = -1, Grenade = 0, Adernaline = 1, Gold = 2, Weapon = 3 };

/// The currencies of the currency file; only Gold is ever written.
enum class CurrencyType : std::int32_t { None = -1, Gold = 0, Silver = 1 };

/// Whether a catalogue weapon can be used: locked, bought or unlocked, or lent for a try.
enum class WeaponState : std::int32_t { Lock = 0, Unlock = 1, Try = 2 };

/// How a catalogue weapon is paid for; stored with the weapon, acted on by nothing. 1 is never written.
enum class PurchaseType : std::int32_t { None = -1, Gold = 0, Rewarded_Video = 2 };

/// The item type's name ("Grenade"), or its number for a value outside the enumeration (a damaged file).
std::string ItemTypeName(ItemType type);

} // namespace Quorvane
