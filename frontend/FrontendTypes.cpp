#include "frontend/FrontendTypes.h"

#include "frontend/Ads/AdsTypes.h"
#include "frontend/CrossPromotion/CrossPromotionTypes.h"
#include "frontend/Menu/MenuTypes.h"
#include "frontend/Rewards/RewardTypes.h"
#include "frontend/Store/StoreTypes.h"
#include "frontend/UIAnimation/UIAnimationTypes.h"
#include "level/LevelTypes.h"

namespace Quorvane {

void RegisterFrontendTypes() {
    // Bases before what derives from them; each registration returns the first entry when repeated.
    RegisterLevelTypes();
    RegisterAdsTypes();
    RegisterMenuTypes();
    RegisterRewardTypes();
    UICustomAnimations::RegisterUIAnimationTypes();
    RegisterCrossPromotionTypes();
    RegisterStoreTypes();
}

} // namespace Quorvane
