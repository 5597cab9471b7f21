#include "frontend/FrontendTypes.h"

#include "frontend/Rewards/RewardTypes.h"
#include "frontend/Store/StoreTypes.h"
#include "level/LevelTypes.h"

namespace Quorvane {

void RegisterFrontendTypes() {
    // Bases before what derives from them; each registration returns the first entry when repeated.
    RegisterLevelTypes();
    RegisterRewardTypes();
    RegisterStoreTypes();
}

} // namespace Quorvane
