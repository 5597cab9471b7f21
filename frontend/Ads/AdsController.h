#pragma once
// The one ads manager of the run. It lives on one object of the first scene with its network controller
// (AdmobController) and survives every scene load; a later copy destroys its own object. Every other part of the game
// shows ads through it (through AdsController::instance, or the narrow links ILevelAds and IRewardedAds it registers
// while enabled).
//
// Show calls never fail loudly: they answer false when nothing could be shown, and the caller decides what follows.
// Callbacks belong to the one ad the call that gives them shows: every show of an interstitial or a rewarded ad drops
// all three stored callbacks first; a call with callbacks keeps them only when it answers true; the close callback is
// dropped as the ad closes (before it runs). Banner shows leave the stored callbacks alone.
//
// At every interstitial or rewarded close, after the close callback, the pending action in the preference
// "AdIntertialShown" is read and reset to 0: in the gameplay scene (build index 2) 1 loads the next level and 2 the
// menu (through the game manager); in any scene 3 quits the game.
//
// At creation it loads the ad kinds in the designer's order (adsLoadingSequence), one after another as each kind
// reports its first load result, once the internet is reachable (checked every 5 s until it is).

#include "frontend/Ads/AdTypes.h"
#include "gamedata/settings/GameLinks.h"
#include "level/FrontendLinks.h"

#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Quorvane {

class AdmobController;

class AdsController : public engine::Behaviour, public ILevelAds, public IRewardedAds {
public:
    /// Runs with the reward amount of the show call, when the rewarded ad it showed has earned its reward.
    using OnAdSuccess = std::function<void(std::int32_t RewardAmount)>;
    /// Runs when the rewarded ad shown with it fails to show.
    using OnAdFaild = std::function<void()>;
    /// Runs when the ad shown with it closes.
    using OnAdClosed = std::function<void()>;

    /// The live ads manager of the current engine; empty when none exists (callers then skip their ad step).
    static inline engine::PerEngine<engine::Handle<AdsController>> instance;

    OnAdSuccess onAdSuccess; ///< of the ad being shown; empty when none
    OnAdFaild onAdFaild;     ///< of the ad being shown; empty when none
    OnAdClosed onAdClosed;   ///< of the ad being shown; empty when none
    bool testMode = false;   ///< use the network controller's test ad unit ids (designer)
    /// The network controller; taken from the same object at creation when the designer left it empty.
    engine::Handle<AdmobController> admobController;
    std::vector<AdsLoadingSequence> adsLoadingSequence; ///< start-up loading order (designer)
    std::int32_t loadingSequenceIndex = 0;              ///< position in adsLoadingSequence
    std::int32_t rewardAmount = 0; ///< passed to onAdSuccess; 0 after every show call that gives none

    /// Becomes the instance (or destroys this duplicate's object), keeps its object across scene loads and starts
    /// the loading sequence (at once when the internet is reachable, else by the connection check); in both cases
    /// "AdIntertialShown" is set to 0.
    void Awake() override;
    /// Registers ILevelAds and IRewardedAds with the current engine.
    void OnEnable() override;
    /// Takes both links back.
    void OnDisable() override;
    /// Clears the instance when it is this one.
    void OnDestroy() override;

    /// rewardAmount = 0; shows an ad of that kind (a banner at that position index). False for another network or
    /// when nothing could be shown.
    bool ShowAd(AdNetwork network, AdType adType, std::int32_t bannerPositionIndex);
    /// As above at position index 0, with a close callback (kept only when the answer is true).
    bool ShowAd(AdNetwork network, AdType adType, OnAdClosed adClosed);
    /// Stores the reward amount and the success callback, shows the ad.
    bool ShowAd(AdNetwork network, AdType adType, std::int32_t rewardAmount, OnAdSuccess adSuccess);
    /// As above, and the failure callback when one is given.
    bool ShowAd(AdNetwork network, AdType adType, std::int32_t rewardAmount, OnAdSuccess adSuccess, OnAdFaild adFaild);
    /// As above with reward amount 0.
    bool ShowAd(AdNetwork network, AdType adType, OnAdSuccess adSuccess, OnAdFaild adFaild);

    /// rewardAmount = 0; re-creates the banner with that size at that position index and shows it; true.
    bool ShowAdmobBanner(BannerAdType bannerAdType, std::int32_t bannerPositionIndex) override;
    /// REWARDED, INTERSTITIAL or BANNER (at that index) through the network controller; false for another value.
    bool AdmobShowAd(AdType adType, std::int32_t bannerPositionIndex);
    /// The network controller's banner of that size at that index; true.
    bool AdmobShowAd(BannerAdType bannerAdType, std::int32_t bannerPositionIndex);
    /// Hides the network controller's banner when one exists (no request, no destroy).
    void HideBanner() override;
    /// ADMOB: IsAdmobAdLoaded; another network: false.
    bool IsAdLoaded(AdNetwork network, AdType adType);
    /// The kind's loaded state; when that kind has no ad object yet, one is requested and the answer is false.
    bool IsAdmobAdLoaded(AdType adType);
    /// SUCCSSEFUL: onAdSuccess(rewardAmount) when set; FAILD: onAdFaild() when set.
    void RewardedAdResult(AdResult result);
    /// Called by the network controller at every interstitial or rewarded close: the close callback (dropped first),
    /// then the action pending in "AdIntertialShown", which is reset to 0.
    void AdClosed();

    /// Requests the kind at loadingSequenceIndex; nothing past the end or for an unknown value.
    void LoadInSequence();
    /// A kind reported its first load result: the next entry is requested, while one is left.
    void LoadingSequenceResulted();
    /// Waits 5 s (scaled) at a time until the internet is reachable, then runs LoadInSequence.
    engine::Routine CheckInternetConnection();

    // The level's links (ILevelAds), through the network controller.
    bool IsInterstitialAdLoaded() override;
    bool ShowInterstitialAd() override;
    bool ShowBannerAd(std::int32_t bannerPositionIndex) override;
    // The game data's link (IRewardedAds): ShowAd(ADMOB, REWARDED, onClosed).
    void ShowRewardedAd(std::function<void()> onClosed) override;

    /// True for a second ads manager that destroyed itself.
    bool IsDuplicate() const { return duplicate_; }

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();

private:
    /// Drops the three stored callbacks (every interstitial or rewarded show does this first).
    void DropCallbacks();
    /// Shows through the network controller; false for another network or without a controller.
    bool Show(AdNetwork network, AdType adType, std::int32_t bannerPositionIndex);
    /// Keeps the given callbacks only when the show succeeded.
    bool KeepCallbacksIf(bool shown, OnAdSuccess adSuccess, OnAdFaild adFaild, OnAdClosed adClosed);
    /// Carries out a pending close action (1 next level, 2 menu in the gameplay scene; 3 quit anywhere).
    void RunPendingCloseAction(std::int32_t pending);

    bool duplicate_ = false;
};

} // namespace Quorvane
