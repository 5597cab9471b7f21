#pragma once
// The video rewards' records: what watching a number of rewarded videos grants, and how many were watched.

#include "platform/serialization/DataAsset.h"

#include <cstdint>
#include <vector>

namespace Quorvane {

/// What a video reward grants.
enum class RewardItemType : std::int32_t {
    None = -1,
    Weapon = 0,
    Grenade = 1,
    Adernaline = 2,
    Skip_Level = 3,
    Double_Reward = 4,
    Double_Daily_Reward = 5,
    Gold = 6,
};

/// One video reward.
struct VideoADReward {
    Quorvane::RewardItemType RewardItemType = Quorvane::RewardItemType::None;
    std::int32_t ItemID = 0;       ///< catalogue index for a weapon, else a designer number
    std::int32_t RewardAmount = 0; ///< grenades, shots or gold granted
    std::int32_t SuccessValue = 0; ///< videos needed
    std::int32_t Counter = 0;      ///< videos watched so far

    friend bool operator==(const VideoADReward&, const VideoADReward&) = default;

    static void RegisterType();
};

/// The video rewards (designer data; the counters live here for the life of the process).
class VideoADRewardData : public engine::DataAsset {
public:
    std::vector<VideoADReward> VideoADRewards;

    static void RegisterType();
};

} // namespace Quorvane
