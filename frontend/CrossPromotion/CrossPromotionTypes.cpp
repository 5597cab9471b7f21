/*
 * Registers InHouseAds ahead of InHouseMenu, which names it as its base type.
 */
#include "frontend/CrossPromotion/CrossPromotionTypes.h"

#include "frontend/CrossPromotion/InHouseAds.h"

namespace Quorvane {

void RegisterCrossPromotionTypes() {
    InHouseAds::RegisterType();
    InHouseMenu::RegisterType();
    InHouseUTM::RegisterType();
}

} // namespace Quorvane
