#pragma once
// The ad network controller: it initialises the network, keeps one banner view, one interstitial and one rewarded ad,
// requests, shows and hides them, tells the ads manager each kind's first load result (for its loading order) and
// every full-screen close, and reports an earned reward 0.2 s after the network announces it.
//
// It lives on the ads manager's object of the first scene and survives every scene load. The network is the engine's
// ad service (platform/ads): a local test network, no real one is connected. Ad unit ids and their test counterparts
// are designer data set on this component in the scene; none is written in code and none is ever logged.

#include "frontend/Ads/AdTypes.h"
#include "frontend/Ads/IAds.h"
#include "level/FrontendLinks.h"

#include "platform/ads/AdService.h"
#include "platform/core/Behaviour.h"
#include "platform/gui/GuiStyle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvane {

class AdmobController : public engine::Behaviour, public IAds {
public:
    /// The standard banner sizes (one definition, shared with the level).
    using BannerAdType = Quorvane::BannerAdType;

    std::string bannerID;       ///< banner ad unit id (designer); empty: the test id is used
    std::string interstitialID; ///< interstitial ad unit id (designer); empty: the test id is used
    std::string rewardedID;     ///< rewarded ad unit id (designer); empty: the test id is used
    std::string testBannerID;   ///< test ad unit ids (designer data; used in test mode or when the above is empty)
    std::string testInterstitialID;
    std::string testRewardedID;
    BannerAdType banneryAdType = BannerAdType::BANNER; ///< size of a banner requested without an explicit size
    /// Entry 0: where the small banner sits; entry 1: where the medium rectangle sits (designer).
    std::vector<engine::AdPosition> bannerAdPosition{engine::AdPosition::Top, engine::AdPosition::Bottom};
    std::int32_t selectedAdPosition_Banner = 0;       ///< index into bannerAdPosition of the current banner
    engine::AdSize adSize = engine::AdSize::Banner(); ///< size of the current banner

    engine::AdId bannerViewAd;   ///< the one live banner view, or none
    engine::AdId interstitialAd; ///< the one live interstitial, or none
    engine::AdId rewardedAd;     ///< the one live rewarded ad, or none

    bool isBannerAdLoaded = false;                      ///< set when a banner loads, cleared when one fails to load
    bool isBannerLoadingSequenceResulted = false;       ///< the banner has reported its first load result
    bool isInterstitialLoadingSequenceResulted = false; ///< the interstitial has reported its first load result
    bool isRewarededLoadingSequenceResulted = false;    ///< the rewarded ad has reported its first load result
    AdResult currentAdResult = AdResult::FAILD;         ///< waiting to be reported after an earned reward
    std::string bannerText;                             ///< diagnostic text of the last banner open or close
    engine::GuiStyle guiStyle = MakeGuiStyle();         ///< font size 40 for bannerText

    /// Keeps the screen awake and initialises the network; once it is ready, requests the banner and the
    /// interstitial after 1 s and the rewarded ad after 2 s.
    void Start() override;
    /// Draws bannerText at (700, 500), 600 x 60 (nothing while it is empty).
    void OnGUI() override;

    /// A new empty ad request (the local network takes no keywords or extras): the ad unit id to load.
    static std::string CreateAdRequest() { return {}; }

    /// Re-creates the banner view with the size of banneryAdType at the current position and loads it.
    void RequestBannerAd();
    /// Re-creates the banner view with the given size at the current position and loads it.
    void RequestBannerAd(BannerAdType bannerAdType);
    bool IsBannerAdLoaded() override;
    bool ShowBannerAd(std::int32_t bannerPositionIndex) override;
    /// Stores the index, re-creates the banner with that size and shows it; true.
    bool ShowBannerAd(std::int32_t bannerPositionIndex, BannerAdType bannerAdType);
    void HideBannerAd() override;

    /// Does nothing when a loaded interstitial exists; otherwise destroys the old one, makes a new one and loads it.
    void RequestInterstitialAd();
    bool IsInterstitialAdLoaded() override;
    bool ShowInterstitialAd() override;

    /// Does nothing when a loaded rewarded ad exists; otherwise makes a new one (the old one is dropped) and loads it.
    void RequestRewardedAd();
    bool IsRewardedAdLoaded() override;
    bool ShowRewardedAd() override;

    /// Passes currentAdResult to the ads manager's RewardedAdResult (scheduled 0.2 s after an earned reward).
    void AdResulted();

    /// The network's banner size for a banner type; any other value keeps `current`.
    static engine::AdSize SizeOf(BannerAdType bannerAdType, engine::AdSize current);
    /// The unit id to use: `id`, or `testId` when `id` is empty or test mode is on.
    static const std::string& ChooseUnitId(const std::string& id, const std::string& testId, bool testMode);

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();

private:
    static engine::GuiStyle MakeGuiStyle();
    /// Makes and loads a banner of `size` at the current position; `withOpenClose` attaches the closed and opening
    /// handlers too.
    void MakeBanner(engine::AdSize size, bool withOpenClose);
    /// The network position of the current banner index (the first entry, or Top, for an index outside the list).
    engine::AdPosition CurrentPosition() const;
    /// Reports a kind's first load result to the ads manager's loading sequence, once per kind.
    void ReportFirstResult(bool& resulted);
    bool TestMode() const;

    // Notification handlers.
    void HandleBannerLoaded();
    void HandleBannerFailedToLoad();
    void HandleBannerClosed();
    void HandleBannerOpening();
    void HandleFullScreenClosed(AdType kind);
    void HandleRewardedFailedToShow();
    void HandleUserEarnedReward();
};

} // namespace Quorvane
