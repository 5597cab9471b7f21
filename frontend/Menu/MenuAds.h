#pragma once
// The menu's calls into the ads manager, through the ILevelAds link it registers while enabled; each is a no-op
// (or false) when no ads manager exists.

namespace Quorvane::MenuAds {

/// Shows the loaded interstitial; true only when the ad network was asked to show one.
bool ShowInterstitial();
/// Re-creates the banner as the medium rectangle at position index 1 and shows it.
void ShowMediumRectangle();
/// Shows the small banner (position index 0).
void ShowSmallBanner();
/// Requests a new small banner of the designer's size.
void RequestBanner();
/// Hides the banner.
void HideBanner();

} // namespace Quorvane::MenuAds
