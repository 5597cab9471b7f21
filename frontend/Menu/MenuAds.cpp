#include "frontend/Menu/MenuAds.h"

#include "level/FrontendLinks.h"

namespace Quorvane::MenuAds {

namespace {
ILevelAds* Ads() {
    return GameLinks::Find<ILevelAds>();
}
} // namespace

bool ShowInterstitial() {
    ILevelAds* ads = Ads();
    return ads && ads->ShowInterstitialAd();
}

void ShowMediumRectangle() {
    if (ILevelAds* ads = Ads()) ads->ShowAdmobBanner(BannerAdType::MEDIUM_RECTANGE, 1);
}

void ShowSmallBanner() {
    if (ILevelAds* ads = Ads()) ads->ShowBannerAd(0);
}

void RequestBanner() {
    // The network controller's show at the small banner's index requests a new banner view when none exists or the
    // index changed, and shows the existing one otherwise.
    if (ILevelAds* ads = Ads()) ads->ShowBannerAd(0);
}

void HideBanner() {
    if (ILevelAds* ads = Ads()) ads->HideBanner();
}

} // namespace Quorvane::MenuAds
