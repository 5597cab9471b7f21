#pragma once
// The ad network controller's show and loaded-state operations, as the ads manager uses them.

#include <cstdint>

namespace Quorvane {

class IAds {
public:
    virtual ~IAds() = default;
    /// The banner has loaded; when no banner view exists, one is requested and the answer is false.
    virtual bool IsBannerAdLoaded() = 0;
    /// The interstitial has loaded; when none exists, one is requested and the answer is false.
    virtual bool IsInterstitialAdLoaded() = 0;
    /// The rewarded ad has loaded; when none exists, one is requested and the answer is false.
    virtual bool IsRewardedAdLoaded() = 0;
    /// Shows the banner at that index of the banner positions (re-created when the index differs from the current
    /// one or no banner view exists); always true.
    virtual bool ShowBannerAd(std::int32_t bannerPositionIndex) = 0;
    /// None exists: requests one, false. Loaded: shows it, true. Not loaded yet: false, no request.
    virtual bool ShowInterstitialAd() = 0;
    /// As ShowInterstitialAd, for the rewarded ad.
    virtual bool ShowRewardedAd() = 0;
    /// Hides the banner view when one exists (it is kept).
    virtual void HideBannerAd() = 0;
};

} // namespace Quorvane
