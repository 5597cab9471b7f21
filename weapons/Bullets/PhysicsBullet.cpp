/*
 * Runs one flight of a pooled bullet: OnEnable arms it and starts the expiry timer, ApplySpeed
 * launches it, and the first contact or the timer pushes it back. OnBeforePush then stops the
 * timer and the motion, so the next flight starts at rest. The kill book is not cleared between
 * flights, so a body this copy has already reported dead stays reported.
 */
#include "weapons/Bullets/PhysicsBullet.h"

#include "weapons/Decals/Decal.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace VeloranFPSRuntime::WeaponModules {

void PhysicsBullet::Awake() {
    PoolObject::Awake();
    rigidbody = GetComponent<engine::Rigidbody>();
    collider = GetComponent<engine::Collider>();
    // A bullet crosses a thin target within one step; a sweep keeps it from passing through.
    if (engine::Rigidbody* body = rigidbody.Get())
        body->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
}

void PhysicsBullet::OnEnable() {
    // Rearms a reused copy, whose flag is still set from its last contact. A lifetime of 0 or less
    // starts no timer, so such a bullet waits for a contact.
    contacted = false;
    if (lifetime > 0.0f) expiry = StartRoutine(Expire());
}

engine::Routine PhysicsBullet::Expire() {
    co_await engine::WaitForSeconds(lifetime);
    expiry = {}; // this routine pushes: it must not be stopped from inside itself
    Push();
}

void PhysicsBullet::ApplySpeed(const engine::Vector3& direction) {
    if (engine::Rigidbody* body = rigidbody.Get()) body->AddForce(direction * bulletSpeed, engine::ForceMode::Impulse);
}

void PhysicsBullet::ApplySpeed(const engine::Vector3& direction, float speedMultiplier) {
    // With bulletSpeed 50 and speedMultiplier 10 the impulse is direction x 60.
    if (engine::Rigidbody* body = rigidbody.Get())
        body->AddForce(direction * (bulletSpeed + speedMultiplier), engine::ForceMode::Impulse);
}

void PhysicsBullet::OnCollisionEnter(const engine::Collision& collision) {
    if (contacted || !collision.transform) return;
    // Set before damage and events go out, so a further contact, even one raised from inside them,
    // is ignored.
    contacted = true;
    engine::Transform& other = *collision.transform;
    const BulletItem* item = bulletItem.Get();
    // Without an item the hit still counts: zero damage and zero impulse are sent and the events
    // are raised, but no decal is placed.
    SendDamage(other, item ? item->GetDamage() : 0.0f);
    SendImpulse(other, item ? item->impactImpulse : 0.0f);
    if (item && !collision.contacts.empty()) Decal::Spawn(item->decalMapping.Get(), collision.contacts[0]);
    // The health events have already been raised inside SendDamage, so listeners hear them before
    // this one. Push comes last, once the bullet's transform has served the impulse.
    OnCollisionCallback.Raise(&other);
    Push();
}

void PhysicsBullet::SendDamage(engine::Transform& other, float damage) {
    switch (killedInstanceIDs.SendDamage(other, damage)) {
    case KillBook::Outcome::Alive:
        OnHealthCollisionCallback.Raise(&other);
        break;
    case KillBook::Outcome::Killed:
        OnHealthCollisionKillCallback.Raise(&other);
        break;
    // NoHealth and Dead raise no health event.
    default:
        break;
    }
}

void PhysicsBullet::SendImpulse(engine::Transform& other, float impulse) {
    if (auto* body = other.GetGameObject().GetComponent<engine::Rigidbody>())
        body->AddForce(GetTransform().GetForward() * impulse, engine::ForceMode::Impulse);
}

void PhysicsBullet::OnBeforePush() {
    // When the timer itself pushes, Expire has already cleared the handle, so this stop is
    // skipped.
    if (!expiry.IsNone()) StopRoutine(expiry);
    expiry = {};
    // A kinematic body is left alone here; a projectile that has exploded arrives in that state.
    if (engine::Rigidbody* body = rigidbody.Get(); body && !body->isKinematic) {
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
    }
}

void PhysicsBullet::RegisterType() {
    auto t = TESS_REGISTER_TYPE(PhysicsBullet, SystemModules::PoolObject, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, bulletItem);
    TESS_FIELD(t, bulletSpeed);
    TESS_FIELD(t, lifetime);
    TESS_EVENT(t, OnCollisionCallback);
    TESS_EVENT(t, OnHealthCollisionCallback);
    TESS_EVENT(t, OnHealthCollisionKillCallback);
}

} // namespace VeloranFPSRuntime::WeaponModules
