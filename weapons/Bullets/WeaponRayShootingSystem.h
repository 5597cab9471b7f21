#pragma once
// A hitscan gun: one ray from the fire point along the screen-centre direction, with damage, impulse and a decal at
// the first hit. Every ray counts one fired bullet in the level, hit or miss (a shotgun's pellets each count).

#include "weapons/Bullets/BulletItem.h"
#include "weapons/Bullets/KillBook.h"
#include "weapons/Shooting/WeaponShootingSystem.h"

#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/camera/Camera.h"

#include <cstdint>

namespace VeloranFPSRuntime::WeaponModules {

class WeaponRayShootingSystem : public WeaponShootingSystem {
public:
    engine::Vector3 ViewportCenter{0.5f, 0.5f, 0.0f};
    /// Damage, impulse and decals. Designer-set.
    engine::AssetRef<BulletItem> bulletItem;
    /// Longest shot, metres.
    float fireRange = 500.0f;
    /// Layers the shot can hit.
    std::uint32_t cullingLayer = 0xFFFFFFFFu;

    engine::Event<const engine::RaycastHit&> OnFireHitCallback;
    engine::Event<engine::Transform*> OnHealthHitCallback;
    engine::Event<engine::Transform*> OnHealthKillCallback;

    void Awake() override;

    BulletItem* GetBulletItem() const { return bulletItem.Get(); }
    void SetBulletItem(BulletItem* value) { bulletItem = engine::AssetRef<BulletItem>(value); }
    float GetFireRange() const { return fireRange; }
    void SetFireRange(float value) { fireRange = value; }
    std::uint32_t GetCullingLayer() const { return cullingLayer; }
    void SetCullingLayer(std::uint32_t value) { cullingLayer = value; }

    static void RegisterType();

protected:
    void MakeShoot() override;
    /// The camera's ray through ViewportCenter, starting at the fire point.
    virtual engine::Ray CalculateShootRay();
    void SendDamage(engine::Transform& other);
    void AddImpulseForce(engine::Transform& other, const engine::Vector3& direction);

    engine::Handle<engine::Camera> camera;

private:
    KillBook killedInstanceIDs;
};

} // namespace VeloranFPSRuntime::WeaponModules
