/*
 * Turns each shot into one pooled bullet and passes that bullet's collision events on as the
 * weapon's own. MakeShoot gets a direction from CalculateShootDirection, launches a copy of the
 * template and raises OnFireBulletCallback. Awake subscribes RegisterBullet to that event, so it
 * must run before the first shot; the forwarders then stay on the copy until it goes back to the
 * pool.
 */
#include "weapons/Bullets/WeaponPhysicsShootingSystem.h"

#include "foundation/Constants/LayerTable.h"
#include "foundation/GameContract/GameContract.h"
#include "foundation/PhysicsEngine/PhysicsCollisionMatrix.h"
#include "foundation/Pool/PoolManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Physics.h"

#include <array>
#include <memory>

namespace VeloranFPSRuntime::WeaponModules {

using GameContract::GameContracts;

void WeaponPhysicsShootingSystem::Awake() {
    WeaponShootingSystem::Awake();
    camera = engine::Camera::Main();
    const int shellLayer = CoreModules::LayerTable::NameToLayer("Physics Shell");
    // A negative index has no entry in the collision matrix, so the aiming ray then tests all
    // layers.
    cullingLayer = shellLayer >= 0
                       ? static_cast<std::uint32_t>(
                             CoreModules::PhysicsEngine::PhysicsCollisionMatrix::LoadMaskForLayer(shellLayer))
                       : engine::Physics::AllLayers;
    OnFireBulletCallback.Add(*this, [this](PhysicsBullet* copy) { RegisterBullet(copy); });
}

void WeaponPhysicsShootingSystem::DamageAimedTarget(engine::Transform& hit) {
    // The collider struck may sit on a child, so the components are looked up on the root.
    engine::GameObject& root = hit.GetRoot().GetGameObject();
    if (auto* sentry = root.GetComponent<GameContract::ISentryGun>())
        sentry->DeductHealth(kSentryDamage);
    else if (auto* barrel = root.GetComponent<GameContract::IExplosiveBarrel>())
        barrel->DeductHealth(kBarrelDamage);
}

// Has a side effect: the ray that finds the aim point also damages a sentry or barrel there, so
// call it once per shot and not for a preview.
engine::Vector3 WeaponPhysicsShootingSystem::CalculateShootDirection() {
    engine::Camera* cam = camera.Get();
    if (!cam) cam = engine::Camera::Main();
    if (!cam) return GetFirePoint() ? GetFirePoint()->GetForward() : GetTransform().GetForward();
    const engine::Ray ray = cam->ViewportPointToRay(ViewportCenter);
    const auto hit = engine::Physics::Raycast(ray.origin, ray.direction, engine::Physics::kInfinity, cullingLayer);
    if (!hit) return cam->GetTransform().GetForward();
    if (hit->transform) DamageAimedTarget(*hit->transform);
    const engine::Vector3 from = GetFirePoint() ? GetFirePoint()->GetPosition() : GetTransform().GetPosition();
    // With the fire point at (1, 0, 0) and a hit at (1, 0, 10) this gives (0, 0, 10), which
    // MakeShoot normalises to (0, 0, 1).
    return hit->point - from;
}

void WeaponPhysicsShootingSystem::MakeShoot() {
    PhysicsBullet* original = bullet.Get();
    SystemModules::PoolManager* pool = SystemModules::PoolManager::GetRuntimeInstance();
    const engine::Vector3 forward = CalculateShootDirection().Normalized();
    if (!original || !pool) return;
    const engine::Vector3 from = GetFirePoint() ? GetFirePoint()->GetPosition() : GetTransform().GetPosition();
    PhysicsBullet* copy = pool->CreateOrPop<PhysicsBullet>(original, from, engine::Quaternion::LookRotation(forward));
    if (!copy) return;
    copy->ApplySpeed(forward, bulletSpeedMultiplier);
    // A shotgun calls this once per pellet and counts the shot itself; counting here as well would
    // add one for each pellet.
    if (!dynamic_cast<ShotgunBulletItem*>(original->GetBulletItem()) && GameContracts::HasLevel())
        GameContracts::Level().CountShots(1);
    OnFireBulletCallback.Raise(copy);
}

void WeaponPhysicsShootingSystem::RegisterBullet(PhysicsBullet* copy) {
    if (!copy) return;
    // The copy comes back from the pool for later shots: its forwarders go with it, so that it never carries the
    // subscriptions of an earlier firing.
    auto ids = std::make_shared<std::array<engine::SubscriptionId, 4>>();
    (*ids)[0] = copy->OnCollisionCallback.Add(
        *this, [this](engine::Transform* other) { OnBulletCollisionCallback.Raise(other); });
    (*ids)[1] = copy->OnHealthCollisionCallback.Add(*this, [this](engine::Transform* other) {
        killedInstanceIDs.NoteAlive(*other);
        OnBulletHealthCollisionCallback.Raise(other);
    });
    (*ids)[2] = copy->OnHealthCollisionKillCallback.Add(*this, [this](engine::Transform* other) {
        // The kill is passed on only when the kill book's NoteKilled returns true.
        if (killedInstanceIDs.NoteKilled(*other)) OnBulletHealthCollisionKillCallback.Raise(other);
    });
    // The clean-up's own id reaches slot 3 only after its lambda is built, so the ids are shared
    // through a pointer; an array captured by value would miss that id.
    engine::Handle<PhysicsBullet> handle(copy);
    (*ids)[3] = copy->OnBeforePushCallback.Add(*this, [handle, ids] {
        PhysicsBullet* b = handle.Get();
        if (!b) return;
        b->OnCollisionCallback.Remove((*ids)[0]);
        b->OnHealthCollisionCallback.Remove((*ids)[1]);
        b->OnHealthCollisionKillCallback.Remove((*ids)[2]);
        b->OnBeforePushCallback.Remove((*ids)[3]);
    });
}

void WeaponPhysicsShootingSystem::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WeaponPhysicsShootingSystem, WeaponShootingSystem, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, ViewportCenter);
    TESS_FIELD(t, bullet);
    TESS_FIELD(t, bulletSpeedMultiplier);
    TESS_EVENT(t, OnFireBulletCallback);
    TESS_EVENT(t, OnBulletCollisionCallback);
    TESS_EVENT(t, OnBulletHealthCollisionCallback);
    TESS_EVENT(t, OnBulletHealthCollisionKillCallback);
}

} // namespace VeloranFPSRuntime::WeaponModules
