/*
 * Settles a shot within a single MakeShoot call: it draws the aim point, shows the tracer, tests
 * the line and passes damage, push and decal to whatever was struck. The tracer, the tracer model
 * and the bullet item are each optional, while the muzzle and the target's collider are required.
 */
#include "ai/Behaviours/AIRayShooingBehaviour.h"

#include "weapons/Decals/Decal.h"

#include "foundation/Extensions/IDamageable.h"
#include "foundation/Pool/PoolManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"

namespace VeloranFPSRuntime::AIModules::Behaviour {

using SystemModules::HealthModules::IDamageable;

void AIRayShooingBehaviour::MakeShoot() {
    const engine::Transform* muzzle = firePoint.Get();
    const engine::Collider* collider = GetTargetCollider();
    if (muzzle == nullptr || collider == nullptr) return;
    const engine::Vector3 from = muzzle->GetPosition();
    engine::Vector3 aim = collider->GetBounds().center;
    // The spread runs along the world's x and y, and z keeps the centre's value. With a centre at
    // x = 4 and a multiplier of 0.5, x falls between 3.5 and 4.5.
    aim.x = engine::Random::Range(aim.x - spreadMultiplier, aim.x + spreadMultiplier);
    aim.y = engine::Random::Range(aim.y - spreadMultiplier, aim.y + spreadMultiplier);

    WeaponModules::RayTrail* tracer = nullptr;
    if (WeaponModules::RayTrail* original = lineRendererEffect.Get())
        if (SystemModules::PoolManager* pool = SystemModules::PoolManager::GetRuntimeInstance())
            tracer = pool->CreateOrPop<WeaponModules::RayTrail>(original, from, muzzle->GetRotation());
    if (tracer) tracer->Visualize(from, aim);
    if (engine::Transform* model = bulletTracer.Get()) {
        const engine::Vector3 look = aim + engine::Vector3::Up() * 0.4f - model->GetPosition();
        // A zero vector gives no direction to look in, so the model then keeps its rotation.
        if (look.SqrMagnitude() > 0.0f) model->SetRotation(engine::Quaternion::LookRotation(look));
    }

    // The line ends at the aim point, so a shot spread past the collider can miss, and an object
    // of these layers standing in between is struck instead of the target. A miss leaves the
    // tracer drawn to the aim point.
    const auto hit = engine::Physics::Linecast(from, aim, cullingLayer);
    if (!hit) return;
    const WeaponModules::BulletItem* item = bullet.Get();
    if (engine::Transform* struck = hit->transform.Get()) {
        engine::GameObject& object = struck->GetGameObject();
        if (auto* damageable = object.GetComponent<IDamageable>()) {
            const engine::Transform* origin = enemyPoint.Get();
            damageable->TakeDamage(item ? item->GetDamage() : 0.0f, origin ? origin->GetPosition() : from);
        }
        // The push follows the muzzle's forward axis, not the line to the aim point. An
        // impactImpulse of 5 with an amplifier of 1 gives 6; without a bullet item only the
        // amplifier counts.
        if (auto* body = object.GetComponent<engine::Rigidbody>())
            body->AddForce(muzzle->GetForward() * ((item ? item->impactImpulse : 0.0f) + impulseAmplifier),
                           engine::ForceMode::Impulse);
    }
    WeaponModules::Decal::Spawn(item ? item->decalMapping.Get() : nullptr, *hit);
    // The tracer was first drawn over the full line; a hit shortens it to the point struck.
    if (tracer) tracer->Visualize(from, hit->point);
}

void AIRayShooingBehaviour::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AIRayShooingBehaviour, AIShootingBehaviour, VeloranFPSRuntime::AIModules::Behaviour);
    TESS_FIELD(t, firePoint);
    TESS_FIELD(t, enemyPoint);
    TESS_FIELD(t, bullet);
    TESS_FIELD(t, impulseAmplifier);
    TESS_FIELD(t, cullingLayer);
    TESS_FIELD(t, spreadMultiplier);
    TESS_FIELD(t, lineRendererEffect);
    TESS_FIELD(t, bulletTracer);
}

} // namespace VeloranFPSRuntime::AIModules::Behaviour
