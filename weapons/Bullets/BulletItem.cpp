/*
 * Turns the stored numbers of a shot into the values used in play: damage scaled by the shared
 * multiplier, and pellet points scattered round a target. The stored damage stays unscaled, so a
 * new multiplier shows at the next GetDamage call.
 */
#include "weapons/Bullets/BulletItem.h"

#include "weapons/Shooting/WeaponUtilities.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::WeaponModules {

float BulletItem::GetDamage() const {
    return damage * WeaponUtilities::DamageMultiplier;
}

engine::Vector3 ShotgunBulletItem::GenerateVariance(const engine::Vector3& target) {
    // Named locals fix the draw order as x, y, z; constructor arguments could be evaluated in any
    // order.
    const float a = gaussianDistribution.Next(0.0f, 1.0f, ballVariance.x, ballVariance.y);
    const float b = gaussianDistribution.Next(0.0f, 1.0f, ballVariance.x, ballVariance.y);
    const float c = gaussianDistribution.Next(0.0f, 1.0f, ballVariance.x, ballVariance.y);
    return target + engine::Vector3(a, b, c);
}

void BulletItem::RegisterType() {
    InventoryModules::BaseItem::RegisterType();
    auto t = TESS_REGISTER_TYPE(BulletItem, InventoryModules::BaseItem, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, damage);
    TESS_FIELD(t, impactImpulse);
    TESS_FIELD(t, decalMapping);
}

void ShotgunBulletItem::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ShotgunBulletItem, BulletItem, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, ballNumber);
    TESS_FIELD(t, ballVariance);
}

} // namespace VeloranFPSRuntime::WeaponModules
