#include "frontend/Rewards/RewardTypes.h"

#include "frontend/Rewards/AcknowledegementController.h"
#include "frontend/Rewards/AcknowledgeText.h"
#include "frontend/Rewards/DailyRewardManager.h"
#include "frontend/Rewards/FreeGold.h"
#include "frontend/Rewards/VideoADButton.h"
#include "frontend/Rewards/VideoADRewardDataManager.h"

namespace Quorvane {

void RegisterRewardTypes() {
    AcknowledegementController::RegisterType();
    AcknowledgeText::RegisterType();
    AcknwledegementEntry::RegisterType();
    AcknwledegementModule::RegisterType();
    DailyLoginReward::DailyRewardManager::RegisterType();
    VideoADRewardDataManager::RegisterType();
    VideoADButton::RegisterType();
    RewardedMainMenu::RegisterType();
    FreeGold::RegisterType();
    RewardManager::RegisterType();
}

} // namespace Quorvane
