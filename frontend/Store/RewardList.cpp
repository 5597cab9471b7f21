/*
 * Describes the offer lists to the type registry, so that their fields can be reached by name; it
 * holds no store logic.
 */
#include "frontend/Store/RewardList.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void Reward::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Reward, engine::NoBase, Quorvane);
    TESS_FIELD(t, RewardName);
    TESS_FIELD(t, rewardSource);
    TESS_FIELD(t, Price);
    TESS_FIELD(t, Count);
    TESS_FIELD(t, Bonus);
}

void RewardList::RegisterType() {
    // The enumerations and the Reward record are registered here too, so callers need only
    // RewardList::RegisterType.
    TESS_REGISTER_ENUM(Quorvane::RewardType, None, Weapons, Grenades, Gold, Andernaline, Gifts, Packs, Offers,
                       In_House);
    TESS_REGISTER_ENUM(Quorvane::RewardSource, None, Video, Gold, Currency);
    Reward::RegisterType();
    auto t = TESS_REGISTER_TYPE(RewardList, engine::DataAsset, Quorvane);
    // Inside the class this name means the member, not the enumeration, which is why the
    // enumeration is written with its namespace.
    TESS_FIELD(t, RewardType);
    TESS_FIELD(t, Rewards);
}

} // namespace Quorvane
