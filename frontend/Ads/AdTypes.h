#pragma once
// The advertising layer's enumerations. Banner sizes are BannerAdType (level/FrontendLinks.h), shared with the level.

#include <cstdint>

namespace Quorvane {

/// The ad networks the layer can show through.
enum class AdNetwork : std::int32_t {
    ADMOB = 0, ///< the only network
};

/// The kinds of advertisement a show call asks for.
enum class AdType : std::int32_t {
    BANNER = 0,
    INTERSTITIAL = 1,
    REWARDED = 2,
};

/// The outcome of a rewarded ad, reported to the ads manager after the reward was earned.
enum class AdResult : std::int32_t {
    SUCCSSEFUL = 0,
    FAILD = 1,
};

/// One entry of the start-up loading order.
enum class AdsLoadingSequence : std::int32_t {
    ADMOB_BANNER = 0,
    ADMOB_INTERSTITIAL = 1,
    ADMOB_REWARDED = 2,
};

/// Registers the enumerations above with the type registry.
void RegisterAdEnums();

} // namespace Quorvane
