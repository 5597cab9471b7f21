#pragma once
// The calls the level makes into the menus' layer above it: the ads manager's banners and interstitial, and the
// reward pop-up. The menus' components implement these interfaces and register them with the current engine while
// switched on, through the same per-engine registry as the game data's links:
//
//   void AdsController::OnEnable() { GameLinks::Register<ILevelAds>(*this); }
//   void AdsController::OnDisable() { GameLinks::Unregister<ILevelAds>(*this); }
//
//   // in the level:
//   if (ILevelAds* ads = GameLinks::Find<ILevelAds>()) ads->HideBanner();   // "if an ads manager exists"
//
// With none registered, Find answers nullptr and the level skips the step (every banner and interstitial step is
// skipped and the flows continue directly; an air drop shows no pop-up).

#include "gamedata/records/GameDataEnums.h"
#include "gamedata/settings/GameLinks.h"

#include <cstdint>
#include <string>

namespace Quorvane {

/// The standard banner sizes of the ad network.
enum class BannerAdType : std::int32_t {
    BANNER = 0,          ///< the standard banner
    IAP_BANNER = 1,      ///< the full-size banner
    LEADER_BOARD = 2,    ///< the leaderboard
    MEDIUM_RECTANGE = 3, ///< the medium rectangle
    SMART_BANNER = 4,    ///< the full-width banner
};

/// The ads manager, as the level sees it. Position index 0 is the small banner, 1 the medium rectangle.
class ILevelAds {
public:
    virtual ~ILevelAds() = default;
    /// Hides the banner when one exists (no request, no destroy).
    virtual void HideBanner() = 0;
    /// Re-creates the banner with that size at that position index and shows it; true.
    virtual bool ShowAdmobBanner(BannerAdType bannerType, std::int32_t bannerPositionIndex) = 0;
    /// The network controller's interstitial is loaded (when none exists, one is requested and the answer is false).
    virtual bool IsInterstitialAdLoaded() = 0;
    /// Shows the loaded interstitial; true only when the network was asked to show one. When it closes in the
    /// gameplay scene, the ads manager carries out the action pending in "AdIntertialShown" (1 next level, 2 menu).
    virtual bool ShowInterstitialAd() = 0;
    /// Shows the network controller's banner at that position index; true.
    virtual bool ShowBannerAd(std::int32_t bannerPositionIndex) = 0;
};

/// The reward pop-up (it closes itself 1 s after it is shown).
class IRewardPopup {
public:
    virtual ~IRewardPopup() = default;
    /// A single reward: the item's picture and `amountText`.
    virtual void ShowAcknowledegementPanel(ItemType iType, const std::string& amountText) = 0;
};

} // namespace Quorvane
