#pragma once
// The store's offer lists, one data asset per tab kind. The entries are designer data for the store's pages; no
// logic reads them.

#include "platform/serialization/DataAsset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvane {

enum class RewardType : std::int32_t {
    None = -1,
    Weapons = 0,
    Grenades = 1,
    Gold = 2,
    Andernaline = 3,
    Gifts = 4,
    Packs = 5,
    Offers = 6,
    In_House = 7,
};

enum class RewardSource : std::int32_t { None = -1, Video = 0, Gold = 1, Currency = 2 };

/// One offer.
struct Reward {
    std::string RewardName;
    Quorvane::RewardSource rewardSource = Quorvane::RewardSource::None;
    float Price = 0.0f;
    float Count = 0.0f;
    float Bonus = 0.0f;

    static void RegisterType();
};

class RewardList : public engine::DataAsset {
public:
    Quorvane::RewardType RewardType = Quorvane::RewardType::None;
    std::vector<Reward> Rewards;

    /// Registers the asset type, its record and enumerations.
    static void RegisterType();
};

} // namespace Quorvane
