/*
 * Spawns one bullet from the pool per MakeShoot call and launches it along the line from the
 * muzzle to the target collider's centre. The firing loop in AIShootingBehaviour decides when to
 * call it, and spends the round even if a missing muzzle, collider, template or pool makes the
 * call return early.
 */
#include "ai/Behaviours/AIPhysicsShootingBehaviour.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"

namespace VeloranFPSRuntime::AIModules::Behaviour {

void AIPhysicsShootingBehaviour::OnInitialize() {
    AIShootingBehaviour::OnInitialize();
    poolManager = SystemModules::PoolManager::GetRuntimeInstance();
}

void AIPhysicsShootingBehaviour::MakeShoot() {
    const engine::Transform* muzzle = firePoint.Get();
    const engine::Collider* collider = GetTargetCollider();
    WeaponModules::PhysicsBullet* original = bullet.Get();
    SystemModules::PoolManager* pool = poolManager.Get();
    // An empty handle at shot time is looked up afresh, for this shot only; the member stays as it
    // was.
    if (pool == nullptr) pool = SystemModules::PoolManager::GetRuntimeInstance();
    if (muzzle == nullptr || collider == nullptr || original == nullptr || pool == nullptr) return;
    const engine::Vector3 from = muzzle->GetPosition();
    const engine::Vector3 direction = (collider->GetBounds().center - from).Normalized();
    auto* copy =
        pool->CreateOrPop<WeaponModules::PhysicsBullet>(original, from, engine::Quaternion::LookRotation(direction));
    // The direction has length 1, so the distance to the target does not scale what the bullet is
    // given.
    if (copy) copy->ApplySpeed(direction, impulseAmplifier);
}

void AIPhysicsShootingBehaviour::RegisterType() {
    auto t =
        TESS_REGISTER_TYPE(AIPhysicsShootingBehaviour, AIShootingBehaviour, VeloranFPSRuntime::AIModules::Behaviour);
    TESS_FIELD(t, firePoint);
    TESS_FIELD(t, bullet);
    TESS_FIELD(t, impulseAmplifier);
}

} // namespace VeloranFPSRuntime::AIModules::Behaviour
