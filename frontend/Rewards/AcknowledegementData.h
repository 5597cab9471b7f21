#pragma once
// The kinds of content the reward pop-up shows and the designer records that picture them.

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/graphics/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvane {

/// What the reward pop-up shows.
enum class AcknowledegementType : std::int32_t { None = -1, NotEnough = 0, Single = 1, Dual = 2, Bundle = 3 };

/// The two-item rewards of the store.
enum class DualItemNames : std::int32_t { None = -1, ADERNALINE_GOLD = 1, GRENADE_GOLD = 2 };

/// The bundles of the store.
enum class BundleItemsId : std::int32_t { None = -1, MEGABUNDLE = 0, PIONEERBUNDLE = 1 };

/// A weapon's picture and name in the pop-up.
struct WeaponAcknowldgeData {
    std::int32_t WeaponId = 0;   ///< the weapon's index in the catalogue
    std::string WeaponName;      ///< shown under the picture
    engine::Sprite WeaponSprite; ///< the weapon's picture

    static void RegisterType();
};

/// The content object of one two-item reward.
struct DualItemData {
    DualItemNames RewardItem = DualItemNames::None;
    engine::Handle<engine::GameObject> Reward; ///< shown while this reward is the pop-up's content

    static void RegisterType();
};

/// The content object and the amount lines of one bundle.
struct BundleItemData {
    BundleItemsId RewardItem = BundleItemsId::None;
    std::vector<std::string> ItemAmount;       ///< one line per item of the bundle
    engine::Handle<engine::GameObject> Reward; ///< shown while this bundle is the pop-up's content

    /// Every entry of ItemAmount followed by " , " (so a non-empty text ends with " , ").
    std::string GetRewardString() const;

    static void RegisterType();
};

} // namespace Quorvane
