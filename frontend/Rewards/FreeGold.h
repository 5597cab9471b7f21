#pragma once
// The free-gold button: gold for watching a rewarded video, confirmed by the reward pop-up. RewardManager is a
// designers' holder of a reward panel and its values, without behaviour.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <cstdint>

namespace Quorvane {

class FreeGold : public engine::Behaviour {
public:
    std::int32_t goldCoinRewardAmmount = 0; ///< the last amount asked for

    /// The button: asks the ads manager for a rewarded video paying `amount` (once more when the first ask shows
    /// nothing); without an ads manager nothing happens.
    void AddGoldCoins(std::int32_t amount);
    /// The video's success callback: `reward` gold and the pop-up "{reward} GOLD".
    void FreeGoldSucessCalback(std::int32_t reward);

    static void RegisterType();
};

/// A reward panel and its values, for designers; no behaviour.
class RewardManager : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> rewardPanel;
    std::int64_t currentTime = 0;
    std::int32_t reward = 0;
    std::int32_t day = 0;

    static void RegisterType();
};

} // namespace Quorvane
