/*
 * Gathers the type registrations of the store, inventory and profile screens into one call, so
 * start-up code need not know the separate classes.
 */
#include "frontend/Store/StoreTypes.h"

#include "frontend/Store/GoldData.h"
#include "frontend/Store/InventoryDataController.h"
#include "frontend/Store/JsnoReadWriteSystem.h"
#include "frontend/Store/MenuModels.h"
#include "frontend/Store/PlayerProfile.h"
#include "frontend/Store/PlayerProfileController.h"
#include "frontend/Store/PurchaseItem.h"
#include "frontend/Store/RewardList.h"
#include "frontend/Store/StoreController.h"
#include "frontend/Store/StorePanelManager.h"
#include "frontend/Store/WeaponSelctor.h"

namespace Quorvane {

void RegisterStoreTypes() {
    MenuModels::RegisterType();
    // Nested records are not listed here, because their owners register them: RewardList brings
    // Reward and its enumerations, MenuModels its entry type and PurchaseItem its ItemInfo.
    RewardList::RegisterType();
    WeaponSelctor::RegisterType();
    PlayerProfile::RegisterType();
    InventoryDataController::RegisterType();
    StoreController::RegisterType();
    StorePanelManager::RegisterType();
    PurchaseItem::RegisterType();
    GoldData::RegisterType();
    JsnoReadWriteSystem::RegisterType();
    PlayerProfileController::RegisterType();
}

} // namespace Quorvane
