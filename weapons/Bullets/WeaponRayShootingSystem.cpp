/*
 * Fires an instant shot: MakeShoot casts one ray, and at the first hit leaves a decal, deals
 * damage, pushes the body and raises OnFireHitCallback, in that order. The kill book decides which
 * health event follows the damage. Derived guns change the aim by overriding CalculateShootRay.
 */
#include "weapons/Bullets/WeaponRayShootingSystem.h"

#include "weapons/Decals/Decal.h"

#include "foundation/GameContract/GameContract.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace VeloranFPSRuntime::WeaponModules {

using GameContract::GameContracts;

void WeaponRayShootingSystem::Awake() {
    WeaponShootingSystem::Awake();
    camera = engine::Camera::Main();
}

engine::Ray WeaponRayShootingSystem::CalculateShootRay() {
    engine::Camera* cam = camera.Get();
    if (!cam) cam = engine::Camera::Main();
    const engine::Vector3 from = GetFirePoint() ? GetFirePoint()->GetPosition() : GetTransform().GetPosition();
    if (!cam) return engine::Ray(from, GetFirePoint() ? GetFirePoint()->GetForward() : GetTransform().GetForward());
    engine::Ray ray = cam->ViewportPointToRay(ViewportCenter);
    // Only the origin moves, so the shot runs parallel to the camera's ray instead of converging
    // on the point under the crosshair. Obstacles are therefore tested from the fire point, not
    // from the camera.
    ray.origin = from;
    return ray;
}

void WeaponRayShootingSystem::MakeShoot() {
    const engine::Ray ray = CalculateShootRay();
    // Trigger volumes are ignored, so they neither stop the shot nor receive damage.
    const auto hit = engine::Physics::Raycast(ray.origin, ray.direction, fireRange, cullingLayer,
                                              engine::QueryTriggerInteraction::Ignore);
    if (hit && hit->transform) {
        const BulletItem* item = bulletItem.Get();
        Decal::Spawn(item ? item->decalMapping.Get() : nullptr, *hit);
        SendDamage(*hit->transform);
        AddImpulseForce(*hit->transform, ray.direction);
        OnFireHitCallback.Raise(*hit);
    }
    if (GameContracts::HasLevel()) GameContracts::Level().CountShots(1);
}

void WeaponRayShootingSystem::SendDamage(engine::Transform& other) {
    const BulletItem* item = bulletItem.Get();
    // Without an item the hit is still sent, with 0 damage. An outcome other than Alive or Killed
    // raises no health event.
    switch (killedInstanceIDs.SendDamage(other, item ? item->GetDamage() : 0.0f)) {
    case KillBook::Outcome::Alive:
        OnHealthHitCallback.Raise(&other);
        break;
    case KillBook::Outcome::Killed:
        OnHealthKillCallback.Raise(&other);
        break;
    default:
        break;
    }
}

void WeaponRayShootingSystem::AddImpulseForce(engine::Transform& other, const engine::Vector3& direction) {
    const BulletItem* item = bulletItem.Get();
    if (!item) return;
    // Only a body on the struck object itself is pushed; parents are not searched.
    if (auto* body = other.GetGameObject().GetComponent<engine::Rigidbody>())
        body->AddForce(direction * item->impactImpulse, engine::ForceMode::Impulse);
}

void WeaponRayShootingSystem::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WeaponRayShootingSystem, WeaponShootingSystem, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, ViewportCenter);
    TESS_FIELD(t, bulletItem);
    TESS_FIELD(t, fireRange);
    TESS_FIELD(t, cullingLayer);
    TESS_EVENT(t, OnHealthHitCallback);
    TESS_EVENT(t, OnHealthKillCallback);
}

} // namespace VeloranFPSRuntime::WeaponModules
