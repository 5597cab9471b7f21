/*
 * Makes the day record, its two enums and the calendar asset known to the type registry, field by
 * field.
 */
#include "frontend/Rewards/DailyRewardObjects.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane::DailyLoginReward {

void RewardObject::RegisterType() {
    // Enumerators are listed by hand, so one added in the header has to be added here too; the
    // fields below use both enums.
    TESS_REGISTER_ENUM(RewardState, Locked, Claim, Claim2x, Collected);
    TESS_REGISTER_ENUM(RewardType, None, Currency, Weapon, Grenade, Adernaline);
    auto t = TESS_REGISTER_TYPE(RewardObject, engine::NoBase, Quorvane::DailyLoginReward);
    TESS_FIELD(t, Name);
    TESS_FIELD(t, RewardTitle);
    TESS_FIELD(t, Reward);
    TESS_FIELD(t, currentState);
    TESS_FIELD(t, CurrentRewardType);
}

void DailyRewardObjects::RegisterType() {
    auto t = TESS_REGISTER_TYPE(DailyRewardObjects, engine::DataAsset, Quorvane::DailyLoginReward);
    TESS_FIELD(t, CurrentDayClaimed);
    TESS_FIELD(t, LastDateTime);
    TESS_FIELD(t, IsRewardAvailable);
    TESS_FIELD(t, Objects);
}

} // namespace Quorvane::DailyLoginReward
