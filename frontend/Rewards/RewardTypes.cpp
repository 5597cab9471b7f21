#include "frontend/Rewards/RewardTypes.h"

#include "frontend/Rewards/AcknowledegementController.h"
#include "frontend/Rewards/DailyRewardManager.h"

namespace Quorvane {

void RegisterRewardTypes() {
    AcknowledegementController::RegisterType();
    DailyLoginReward::DailyRewardManager::RegisterType();
}

} // namespace Quorvane
