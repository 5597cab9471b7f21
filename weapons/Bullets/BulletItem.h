#pragma once
// What a shot carries (a named item): its damage, the impulse it gives what it hits and the decals of the surfaces it
// marks. ShotgunBulletItem adds the pellets of one shot and their spread.

#include "weapons/Decals/DecalMapping.h"
#include "weapons/Inventory/BaseItem.h"
#include "weapons/Shooting/GaussianDistribution.h"

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/serialization/AssetRef.h"

namespace VeloranFPSRuntime::WeaponModules {

/// The damage of a shot.
class IBulletItem {
public:
    virtual ~IBulletItem() = default;
    virtual float GetDamage() const = 0;
};

class BulletItem : public InventoryModules::BaseItem, public IBulletItem {
public:
    /// Health points per hit, before WeaponUtilities::DamageMultiplier.
    float damage = 0.0f;
    /// Newton-seconds given to the rigid body hit.
    float impactImpulse = 0.0f;
    engine::AssetRef<DecalMapping> decalMapping;

    /// damage x WeaponUtilities::DamageMultiplier.
    float GetDamage() const override;
    void SetDamage(float value) { damage = value; }
    float GetImpactImpulse() const { return impactImpulse; }
    void SetImpactImpulse(float value) { impactImpulse = value; }
    DecalMapping* GetDecalMapping() const { return decalMapping.Get(); }
    void SetDecalMapping(DecalMapping* value) { decalMapping = engine::AssetRef<DecalMapping>(value); }

    static void RegisterType();
};

class ShotgunBulletItem : public BulletItem {
public:
    /// Pellets per shot.
    int ballNumber = 0;
    /// (minimum, maximum) of each pellet offset.
    engine::Vector2 ballVariance;
    GaussianDistribution gaussianDistribution;

    /// `target` plus three standard normal offsets, each redrawn until it lies in ballVariance.
    engine::Vector3 GenerateVariance(const engine::Vector3& target);
    int GetBallNumber() const { return ballNumber; }
    void SetBallNumber(int value) { ballNumber = value; }
    engine::Vector2 GetBallVariance() const { return ballVariance; }
    void SetBallVariance(engine::Vector2 value) { ballVariance = value; }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::WeaponModules
