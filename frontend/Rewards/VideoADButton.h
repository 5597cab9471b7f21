#pragma once
// A video-reward button: each rewarded video (an interstitial on tier-0 devices) shown through it counts one step
// of its record; reaching the record's SuccessValue grants the reward: a weapon unlock (once), or grenades,
// adrenaline shots or gold (the counter then starts again). The step is counted when the ad is shown, whether or
// not it is watched to the end. The label reads "Get It For {n}/3 ".
//
// RewardedMainMenu carries the same fields for designers and does nothing.

#include "frontend/Rewards/VideoADReward.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/graphics/Text.h"

#include <cstdint>
#include <string>

namespace Quorvane {

class VideoADButton : public engine::Behaviour {
public:
    std::int32_t RewardID = 0; ///< the record's ItemID (the catalogue index for a weapon)
    Quorvane::RewardItemType rewardItemType = RewardItemType::None;
    std::int32_t currentVideoCounter = 0;          ///< shown in the label
    engine::Handle<engine::Text> videoCounterText; ///< the label; may be empty
    VideoADReward* videoADRewardData = nullptr;    ///< the looked-up record (run time, owned by the asset)

    /// Looks its record up; a weapon button hides itself when the weapon is unlocked or its videos are all
    /// watched; then UpdateText.
    void Start() override;

    /// The button: counts a step and shows an ad when one of the device's kind is loaded; nothing otherwise.
    /// Failures are swallowed.
    void ShowAD();
    /// Counts `value`'s step on the record and grants the reward when it is complete; returns `value`. A weapon
    /// step counts only while a weapon catalogue lives and holds the weapon locked.
    std::int32_t OnSuccess(std::int32_t value);
    /// Does nothing.
    void OnFail() {}
    /// "Get It For {currentVideoCounter}/3 " in the label, when there is one.
    void UpdateText();

    /// The label's text for a counter.
    static std::string CounterText(std::int32_t counter);

    static void RegisterType();

private:
    /// The record of this button, looked up again (nullptr without an owner or record).
    VideoADReward* LookUp();
    void Hide();
};

/// One video's step of `record`, for a reward of `type` (`rewardId`: the catalogue index of a weapon): counted, and
/// when the record is complete the reward is granted and the pop-up shows it (a weapon unlocks once; an item's
/// counter starts again). A weapon step counts only while a weapon catalogue lives and holds the weapon locked.
/// True when this step unlocked the weapon.
bool CountVideoRewardStep(VideoADReward& record, RewardItemType type, std::int32_t rewardId);

/// The video button's fields, for designers; no behaviour.
class RewardedMainMenu : public engine::Behaviour {
public:
    std::int32_t RewardID = 0;
    Quorvane::RewardItemType rewardItemType = RewardItemType::None;
    std::int32_t currentVideoCounter = 0;
    engine::Handle<engine::Text> videoCounterText;

    static void RegisterType();
};

} // namespace Quorvane
