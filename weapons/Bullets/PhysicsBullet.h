#pragma once
// The pooled flying bullet: a rigid body with continuous collision detection, pushed off by an impulse. At its first
// contact it damages what it hit, pushes it, marks it with a decal and goes back to the pool; bullets never bounce.
// A bullet that hits nothing goes back after `lifetime` seconds.

#include "weapons/Bullets/BulletItem.h"
#include "weapons/Bullets/KillBook.h"

#include "foundation/Pool/PoolObject.h"

#include "platform/core/Event.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace VeloranFPSRuntime::WeaponModules {

class PhysicsBullet : public SystemModules::PoolObject {
public:
    engine::AssetRef<BulletItem> bulletItem;
    /// Metres per second given by ApplySpeed (with a unit-mass body).
    float bulletSpeed = 50.0f;
    /// Seconds a bullet that hits nothing flies before it goes back to the pool.
    float lifetime = 10.0f;

    /// The object hit (every first contact).
    engine::Event<engine::Transform*> OnCollisionCallback;
    /// The object hit has a health that is still alive.
    engine::Event<engine::Transform*> OnHealthCollisionCallback;
    /// The object hit has a health that is no longer alive (once per root object).
    engine::Event<engine::Transform*> OnHealthCollisionKillCallback;

    void Awake() override;
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// An impulse of direction x bulletSpeed.
    virtual void ApplySpeed(const engine::Vector3& direction);
    /// An impulse of direction x (bulletSpeed + speedMultiplier): a sum, not a product.
    virtual void ApplySpeed(const engine::Vector3& direction, float speedMultiplier);
    virtual void SendDamage(engine::Transform& other, float damage);
    /// An impulse of the bullet's forward x impulse on `other`'s rigid body.
    virtual void SendImpulse(engine::Transform& other, float impulse);

    BulletItem* GetBulletItem() const { return bulletItem.Get(); }
    void SetBulletItem(BulletItem* value) { bulletItem = engine::AssetRef<BulletItem>(value); }
    engine::Rigidbody* GetRigidbody() const { return rigidbody.Get(); }
    engine::Collider* GetCollider() const { return collider.Get(); }

    static void RegisterType();

protected:
    void OnBeforePush() override;
    /// The contact has been handled since the copy left the pool.
    bool contacted = false;
    KillBook killedInstanceIDs;
    engine::Handle<engine::Rigidbody> rigidbody;
    engine::Handle<engine::Collider> collider;

private:
    engine::Routine Expire();
    engine::RoutineHandle expiry;
};

} // namespace VeloranFPSRuntime::WeaponModules
