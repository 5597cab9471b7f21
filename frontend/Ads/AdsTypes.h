#pragma once
// Registration of the advertising layer's enumerations and components.

namespace Quorvane {

/// Registers the ad enumerations (BannerAdType included), the ads manager, the network controller and the
/// stand-alone ad components. Safe to call more than once.
void RegisterAdsTypes();

} // namespace Quorvane
