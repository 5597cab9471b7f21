#include "frontend/Rewards/RewardTypes.h"

#include "frontend/Rewards/AcknowledegementController.h"
#include "frontend/Rewards/DailyRewardManager.h"
#include "frontend/Rewards/VideoADRewardDataManager.h"

namespace Quorvane {

void RegisterRewardTypes() {
    AcknowledegementController::RegisterType();
    DailyLoginReward::DailyRewardManager::RegisterType();
    VideoADRewardDataManager::RegisterType();
}

} // namespace Quorvane
