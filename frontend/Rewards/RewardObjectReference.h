#pragma once
// One day's view in the calendar: its texts, picture, lock and the button whose children 0 to 3 are the looks of
// the four day states.

#include "frontend/Rewards/DailyRewardObjects.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include <cstdint>

namespace Quorvane::DailyLoginReward {

class RewardObjectReference : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> LockObject; ///< shown while the day is locked
    engine::Handle<engine::Text> RewardObjectTitle;
    engine::Handle<engine::Text> RewardText;
    engine::Handle<engine::Text> ObjectNameText;
    engine::Handle<engine::Button> RewardButton; ///< children 0 to 3: the looks of Locked, Claim, Claim2x, Collected
    std::int32_t CurrentButtonChild = 0;         ///< the child shown
    engine::Handle<engine::Image> RewardImage;   ///< the day's picture

    /// The texts show the day's Reward, Name and RewardTitle.
    void SetRewardData(const RewardObject& reward);
    /// Hides the button's child CurrentButtonChild, shows child `child`, stores it, and hides LockObject when
    /// `child` > 0. A child the button lacks is skipped.
    void ShowButtonChild(std::int32_t child);

    static void RegisterType();
};

} // namespace Quorvane::DailyLoginReward
