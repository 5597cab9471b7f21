/*
 * Hands the registration of reward types to AcknowledegementController::RegisterType, its single
 * step.
 */
#include "frontend/Rewards/RewardTypes.h"

#include "frontend/Rewards/AcknowledegementController.h"

namespace Quorvane {

void RegisterRewardTypes() {
    AcknowledegementController::RegisterType();
}

} // namespace Quorvane
