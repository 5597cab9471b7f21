/*
 * Fills the type registry for the ad layer in three stages: the engine's own ad types, then the
 * enumerations, then the components through their RegisterType functions. The enumerators are
 * passed as identifiers, so each must be spelled exactly as its enum declares it, and renaming one
 * there means changing it here too.
 */
#include "frontend/Ads/AdsTypes.h"

#include "frontend/Ads/ADsManager.h"
#include "frontend/Ads/AdTypes.h"
#include "frontend/Ads/AdmobController.h"
#include "frontend/Ads/AdsController.h"
#include "frontend/Ads/VideoAdController.h"
#include "frontend/Ads/adcontroller.h"

#include "platform/ads/AdService.h"
#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void RegisterAdsTypes() {
    engine::RegisterAdTypes();
    TESS_REGISTER_ENUM(AdNetwork, ADMOB);
    TESS_REGISTER_ENUM(AdType, BANNER, INTERSTITIAL, REWARDED);
    TESS_REGISTER_ENUM(AdResult, SUCCSSEFUL, FAILD);
    TESS_REGISTER_ENUM(AdsLoadingSequence, ADMOB_BANNER, ADMOB_INTERSTITIAL, ADMOB_REWARDED);
    TESS_REGISTER_ENUM(BannerAdType, BANNER, IAP_BANNER, LEADER_BOARD, MEDIUM_RECTANGE, SMART_BANNER);
    AdmobController::RegisterType();
    AdsController::RegisterType();
    ADsManager::RegisterType();
    adcontroller::RegisterType();
    VideoAdController::RegisterType();
}

} // namespace Quorvane
