/*
 * Gives a pooled shell case its physics: Awake caches the rigid body and switches off contact with
 * the player, and Throw then pushes that cached body. Without a cached body Throw does nothing.
 */
#include "weapons/Bullets/BulletShell.h"

#include "foundation/Constants/TNC.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace VeloranFPSRuntime::WeaponModules {

void BulletShell::Awake() {
    PoolObject::Awake();
    rigidbody = GetComponent<engine::Rigidbody>();
    const engine::Collider* own = GetComponent<engine::Collider>();
    const engine::GameObject* player = engine::GameObject::FindWithTag(CoreModules::TNC::Player);
    const engine::Collider* theirs = player ? player->GetComponent<engine::Collider>() : nullptr;
    // Needs a collider on both sides; with no tagged player the pair is simply not excluded.
    if (own && theirs) engine::Physics::IgnoreCollision(*own, *theirs);
}

void BulletShell::Throw(const engine::Vector3& direction, float force) {
    engine::Rigidbody* body = rigidbody.Get();
    if (!body) return;
    body->AddForce(direction * force, engine::ForceMode::Impulse);
    // Torque along the throw direction rolls the case about that line: direction (1, 0, 0) with
    // force 2 gives (2, 0, 0) for both impulses.
    body->AddTorque(direction * force, engine::ForceMode::Impulse);
}

void BulletShell::RegisterType() {
    auto t = TESS_REGISTER_TYPE(BulletShell, SystemModules::PoolObject, VeloranFPSRuntime::WeaponModules);
    TESS_METHOD(t, Throw);
}

} // namespace VeloranFPSRuntime::WeaponModules
