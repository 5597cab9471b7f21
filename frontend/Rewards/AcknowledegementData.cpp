/*
 * Joins a bundle's amount lines into the text for the pop-up and registers the pop-up's three
 * designer records, field by field, with the type registry.
 */
#include "frontend/Rewards/AcknowledegementData.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

// Lines "100" and "2" give "100 , 2 , "; with no lines the result is empty.
std::string BundleItemData::GetRewardString() const {
    std::string text;
    for (const std::string& amount : ItemAmount)
        text += amount + " , ";
    return text;
}

void WeaponAcknowldgeData::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WeaponAcknowldgeData, engine::NoBase, Quorvane);
    TESS_FIELD(t, WeaponId);
    TESS_FIELD(t, WeaponName);
    TESS_FIELD(t, WeaponSprite);
}

void DualItemData::RegisterType() {
    auto t = TESS_REGISTER_TYPE(DualItemData, engine::NoBase, Quorvane);
    TESS_FIELD(t, RewardItem);
    TESS_FIELD(t, Reward);
}

void BundleItemData::RegisterType() {
    auto t = TESS_REGISTER_TYPE(BundleItemData, engine::NoBase, Quorvane);
    TESS_FIELD(t, RewardItem);
    TESS_FIELD(t, ItemAmount);
    TESS_FIELD(t, Reward);
}

} // namespace Quorvane
