#pragma once
// The daily login calendar: one record per day and the data asset holding them with the claim progress.

#include "platform/serialization/DataAsset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvane::DailyLoginReward {

/// Where a day stands. Days only move forward: Locked, Claim, (Claim2x for currency days,) Collected.
enum class RewardState : std::int32_t { Locked = 0, Claim = 1, Claim2x = 2, Collected = 3 };

/// What a day pays.
enum class RewardType : std::int32_t { None = 0, Currency = 1, Weapon = 2, Grenade = 3, Adernaline = 4 };

/// One day of the calendar.
struct RewardObject {
    std::string Name;
    std::string RewardTitle;
    std::string Reward; ///< the amount as decimal text (currency, grenade and adrenaline days)
    RewardState currentState = RewardState::Locked;
    RewardType CurrentRewardType = RewardType::None;

    friend bool operator==(const RewardObject&, const RewardObject&) = default;

    static void RegisterType();
};

/// The calendar (designer data; the claim progress is overlaid from "/DailyRewards.dat" each time the screen
/// opens).
class DailyRewardObjects : public engine::DataAsset {
public:
    std::int32_t CurrentDayClaimed = 0; ///< index of the next day that can become claimable
    std::string LastDateTime;           ///< the moment from which that day can be claimed, "MM/dd/yyyy HH:mm:ss"
    bool IsRewardAvailable = false;     ///< a day is waiting to be claimed
    std::vector<RewardObject> Objects;  ///< one per day (designer)

    static void RegisterType();
};

} // namespace Quorvane::DailyLoginReward
