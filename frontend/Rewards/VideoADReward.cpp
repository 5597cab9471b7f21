/*
 * Describes the video reward enum, record and asset to the type registry, field by field.
 */
#include "frontend/Rewards/VideoADReward.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void VideoADReward::RegisterType() {
    // The enumerator names must match RewardItemType in the header. The enum is registered ahead
    // of the record, whose first field has that type.
    TESS_REGISTER_ENUM(Quorvane::RewardItemType, None, Weapon, Grenade, Adernaline, Skip_Level, Double_Reward,
                       Double_Daily_Reward, Gold);
    auto t = TESS_REGISTER_TYPE(VideoADReward, engine::NoBase, Quorvane);
    TESS_FIELD(t, RewardItemType);
    TESS_FIELD(t, ItemID);
    TESS_FIELD(t, RewardAmount);
    TESS_FIELD(t, SuccessValue);
    TESS_FIELD(t, Counter);
}

void VideoADRewardData::RegisterType() {
    auto t = TESS_REGISTER_TYPE(VideoADRewardData, engine::DataAsset, Quorvane);
    TESS_FIELD(t, VideoADRewards);
}

} // namespace Quorvane
