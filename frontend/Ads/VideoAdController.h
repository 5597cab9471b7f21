#pragma once
// A self-contained rewarded-video button: it keeps one rewarded ad of its own loaded through the ad network and,
// each time a video earns its reward, counts a step of its video-reward record and grants the reward when the
// record is complete (the rules of the video-reward buttons). With no video ready its "unavailable" object shows
// and a new one is requested. It never writes its counter text. The ad unit id is designer data.

#include "frontend/Rewards/VideoADReward.h"

#include "platform/ads/AdService.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/graphics/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvane {

class VideoAdController : public engine::Behaviour {
public:
    engine::AdId rewardedAd;                             ///< the ad of its own (run time)
    std::string rewardedAd_ID;                           ///< the rewarded ad unit id (designer data; the test id)
    engine::Handle<engine::GameObject> VideoUnavailable; ///< shown when no video is ready
    std::int32_t RewardID = 0;                           ///< the record's ItemID (the catalogue index for a weapon)
    Quorvane::RewardItemType rewardItemType = RewardItemType::None;
    std::int32_t currentVideoCounter = 0;          ///< the record's count after the last earned video
    engine::Handle<engine::Text> videoCounterText; ///< for designers; this component never writes it
    VideoADReward* videoADRewardData = nullptr;    ///< the looked-up record (run time, owned by the asset)

    /// Initialises the network, requests a video and looks its record up.
    void Start() override;
    /// Its ad goes with it.
    void OnDestroy() override;

    /// A new rewarded ad: closed and failed-to-show request another; an earned reward runs OnSuccess and then
    /// requests another.
    void RequestRewardedVideo();
    /// The button: shows the video when one is loaded; otherwise VideoUnavailable shows and a new one is requested.
    void ShowRewardedVideo();
    /// Counts the earned video's step and grants the reward when the record is complete; currentVideoCounter then
    /// holds the record's count. Nothing without a record.
    void OnSuccess();

    static void RegisterType();

private:
    VideoADReward* LookUp();

    std::vector<engine::AdId> retired_; ///< replaced videos still on screen, destroyed as they close
};

} // namespace Quorvane
