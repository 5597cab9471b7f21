#pragma once
// A stand-alone ads manager beside the advertising layer, on the same ad service: a small banner, a medium
// rectangle, two interstitials ("static" and "floored"), a rewarded video and a rewarded interstitial. Its reward only
// writes a log line. No other code refers to it; scenes may hold it. The first one becomes Instance and is kept
// across scene loads; a later one destroys its object.
//
// Ad unit ids (production and test) are designer data on the component; none is written in code or logged.

#include "platform/ads/AdService.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvane {

/// The kinds of reward a rewarded show stores; nothing acts on the stored value.
enum class AdRewards : std::int32_t {
    Apparel = 0,
    FreeCoins = 1,
    DoubleCoins = 2,
    Gem = 3,
    StyleCard = 4,
    AdApparel = 5,
    ADCharacter = 6,
    Level = 7,
    PuzzleObjectiveItems = 8,
};

/// One set of the six ad unit ids.
struct ADsManagerUnitIds {
    std::string banner, bannerRectangle, interstitialStatic, interstitialFloored, rewarded, interstitialRewarded;
    /// Registers the record's fields.
    static void RegisterType();
};

class ADsManager : public engine::Behaviour {
public:
    /// System memory, MB, at or below which the quality level drops to 0 and the rewarded video is not requested.
    static constexpr std::int32_t kLowMemoryMb = 1500;

    /// The live manager of the current engine; empty when none lives.
    static inline engine::PerEngine<engine::Handle<ADsManager>> Instance;

    bool testMode = false;           ///< use testIds and register this device as the network's test device (designer)
    ADsManagerUnitIds productionIds; ///< designer data
    ADsManagerUnitIds testIds;       ///< designer data
    bool isAdInitialized = false;
    std::int32_t amount = 0, amount2 = 0; ///< stored with a rewarded show
    AdRewards adReward = AdRewards::Apparel;
    bool interstitialRewFlag = false;
    std::int32_t deviceMem = 0; ///< 1500 once started: a memory size in MB

    engine::AdId _bannerAD, _largeBannerView, _interstitialStaticAd, _interstitialFlooredAd, _rewardedAd,
        _rewardedInterstitialAd;
    std::string _bannerID, _bannerIdRectangle, _interstitialStatic, _interstitialFlooredID, _rewardedID,
        _interstitialRewardedID;
    bool _floorInterstitialInitialized = false, staticInterstitialInitalized = false, _largeBannerInitialized = false,
         rewardedInitialized = false, firstTimeFloorAdInitialized = false, firstTimeStaticAdInitialized = false,
         _isShowingAd = false;

    /// The screen never sleeps, multi-touch is off; takes Instance (or destroys this duplicate's object).
    void Awake() override;
    /// Picks the ids (test ones with the test switch, registering this device), initialises the network and drops
    /// the quality level to 0 on a device of 1500 MB or less.
    void Start() override;
    /// Removes its handlers from the ad objects that exist.
    void OnApplicationQuit() override;
    /// Destroys the ad objects it made.
    void OnDestroy() override;

    /// isAdInitialized = true; initialises the network, whose completion schedules the five first requests.
    void InitializeAds();
    /// isAdInitialized.
    bool CheckInitialization() const { return isAdInitialized; }

    void RequestBanner();
    void RequestAdmobLargeBanner();
    void RequestInterstitialStatic();
    /// The floored interstitial.
    void RequestInterstitial();
    void RequestRewarded();
    void RequestRewardedInterstitial();
    void InitializeInterstitialStatic();
    void InitializeInterstitialFloor();
    void InitializeAdmobLargeBanner();
    void InitializeRewarded();

    void ShowBanner();
    void ShowLargeBannerAds();
    void HideBanner();
    void HideLargeBannerAds();
    /// The floored interstitial when loaded; logs "Admob Interstitial Shown" either way.
    void ShowInterstitial();
    /// The static interstitial when loaded, else the floored one when loaded.
    void ShowInterstitialStaticFloor();
    /// ShowInterstitial, only when the floored interstitial is loaded.
    void ShowInterstitialWhenAvailable();
    bool FloorInterstitialAdAvailable();
    bool StaticInterstitialInitialized();
    bool LargeBannerInitialized();
    bool IsRewardedInitialized() const;

    void ShowRewarded(AdRewards reward, std::int32_t value);
    void ShowRewarded(AdRewards reward, std::int32_t cashValue, std::int32_t gemsValue);
    void ShowRewardedInterstitialAd();
    /// Logs "Free Coins"; grants nothing.
    void RewardUser();
    void EquipReward() {}
    std::string AcknowledgementEndString() const { return {}; }
    /// System memory, MB.
    static std::int32_t GetSystemRam();

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();

private:
    /// False (running InitializeAds instead) before the network was initialised.
    bool Initialised();
    void UnsubscribeCallbacks();
    void MakeInterstitial(engine::AdId& slot, const std::string& unitId, const char* initializedLine);
    bool StoreAndShowRewarded(AdRewards reward, std::int32_t value, std::int32_t value2);
    engine::Routine RewardAfterRealtimeWait();

    engine::AdId pendingRewardedInterstitial_;
    std::vector<engine::AdId> dropped_; ///< replaced ad objects; their notifications still arrive
};

} // namespace Quorvane
