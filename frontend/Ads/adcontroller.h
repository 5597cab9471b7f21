#pragma once
// A rewarded-ad test component with a status text: loads one rewarded ad at start, logs every notification and
// shows the ad from its button. The ad unit id is designer data.

#include "platform/ads/AdService.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/graphics/Text.h"

#include <string>

namespace Quorvane {

class adcontroller : public engine::Behaviour {
public:
    engine::AdId rewardedAd;
    engine::Handle<engine::Text> load; ///< the status text
    std::string rewardedUnitId;        ///< designer data

    /// Initialises the network and requests the ad.
    void Start() override;
    void OnDestroy() override;
    void RequestRewardVideo();
    /// The button: shows the ad when loaded; otherwise the status reads "not loaded".
    void UserChoseToWatchAd();

    static void RegisterType();

private:
    void SetStatus(const std::string& text);
};

} // namespace Quorvane
