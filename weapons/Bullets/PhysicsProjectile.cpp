/*
 * Replaces the bullet's single hit with a blast: the first contact freezes the projectile and
 * starts Explode, which hides the mesh, deals the blast, waits for the effect and pushes the copy
 * back. Damage comes from the distance bands and not from the bullet item, while the health events
 * still go through the inherited SendDamage. OnBeforePush undoes everything the contact changed,
 * so the copy can fly again.
 */
#include "weapons/Bullets/PhysicsProjectile.h"

#include "weapons/Shooting/WeaponUtilities.h"

#include "player/CameraShake/CameraShaker.h"

#include "foundation/Constants/TNC.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Physics.h"

#include <memory>
#include <unordered_set>

namespace VeloranFPSRuntime::WeaponModules {

void PhysicsProjectile::Awake() {
    PhysicsBullet::Awake();
    audioSource = GetComponent<engine::AudioSource>();
}

void PhysicsProjectile::OnEnable() {
    // The base also starts the expiry timer, so a projectile that touches nothing returns to the
    // pool without exploding.
    PhysicsBullet::OnEnable();
    // The explosion that pushed this copy ended with its object; the handle forgets it now.
    explodeCoroutine.Stop();
    for (const auto& effect : effects)
        if (engine::ParticleSystem* e = effect.Get()) e->Play();
}

void PhysicsProjectile::OnCollisionEnter(const engine::Collision&) {
    // The running explosion is the guard here; the base's `contacted` flag is not used.
    if (explodeCoroutine.IsProcessing()) return;
    if (engine::Rigidbody* body = rigidbody.Get()) {
        // Saved before it is overwritten; OnBeforePush puts it back.
        storedCollisionDetectionMode = body->collisionDetectionMode;
        body->collisionDetectionMode = engine::CollisionDetectionMode::Discrete;
        body->isKinematic = true;
    }
    // As a trigger the spent projectile no longer blocks other bodies while its effect plays.
    if (engine::Collider* c = collider.Get()) c->isTrigger = true;
    explodeCoroutine.Start([this] { return Explode(); });
}

void PhysicsProjectile::Blast() {
    const engine::Vector3 centre = GetTransform().GetPosition();
    // A body reached by several of its colliders is one target: each root object takes each band once.
    std::unordered_set<std::int64_t> reached;
    for (engine::Collider* c : ExplosionReach(centre, coverageRadius, cullingLayer, GetGameObject())) {
        engine::Transform& other = c->GetTransform();
        engine::GameObject& root = other.GetRoot().GetGameObject();
        // The first collider found stands for its whole root: distance, damage and push all use
        // that collider's transform, and later ones are skipped.
        if (!reached.insert(root.GetInstanceID()).second) continue;
        const bool player =
            c->GetGameObject().CompareTag(CoreModules::TNC::Player) || root.CompareTag(CoreModules::TNC::Player);
        const float distance = (other.GetPosition() - centre).Magnitude();
        // Bands may overlap and then add up. With (0, 5) dealing 50 and (3, 10) dealing 15, a
        // target at 4 metres takes 65 before the multiplier and one at 7 metres takes 15. If the
        // first band kills, the second finds the root in the book and reports no second kill.
        for (const DistanceSettings& band : distanceSettings) {
            if (!band.Holds(distance)) continue;
            if (player)
                SystemModules::ControllerModules::CameraShaker::Shake(
                    std::make_unique<SystemModules::PerlinShake>(band.shakeSettings, 1.0f));
            SendDamage(other, band.GetDamage());
            SendExplosionImpulse(other, band.impulse, band.upwardsModifier);
        }
    }
}

engine::Routine PhysicsProjectile::Explode() {
    if (engine::GameObject* mesh = projectileMesh.Get()) mesh->SetActive(false);
    if (engine::AudioSource* source = audioSource.Get(); source && source->clip) source->Play();
    Blast();
    engine::ParticleSystem* effect = explosionEffect.Get();
    if (effect) {
        effect->Play(true);
        // The handles are resolved again at each check, because either component may be gone by
        // then. The wait ends when neither is playing.
        co_await engine::WaitWhile([this] {
            const engine::ParticleSystem* e = explosionEffect.Get();
            const engine::AudioSource* s = audioSource.Get();
            return (e && e->IsPlaying()) || (s && s->IsPlaying());
        });
    }
    finishing = true; // this routine pushes: it must not be stopped from inside itself
    Push();
    finishing = false;
}

void PhysicsProjectile::SendExplosionImpulse(engine::Transform& other, float impulse, float upwardsModifier) {
    // The push is measured over the full coverageRadius, not the band's own range, and needs a
    // rigid body on the object itself.
    if (auto* body = other.GetGameObject().GetComponent<engine::Rigidbody>())
        body->AddExplosionForce(impulse, GetTransform().GetPosition(), coverageRadius, upwardsModifier,
                                engine::ForceMode::Impulse);
}

void PhysicsProjectile::OnBeforePush() {
    PhysicsBullet::OnBeforePush();
    if (engine::Rigidbody* body = rigidbody.Get()) {
        // Runs for an unexploded copy too; the stored mode is then its initial Continuous, the one
        // Awake sets, or the one saved by an earlier explosion.
        body->isKinematic = false;
        body->collisionDetectionMode = storedCollisionDetectionMode;
    }
    if (engine::Collider* c = collider.Get()) c->isTrigger = false;
    for (const auto& effect : effects)
        if (engine::ParticleSystem* e = effect.Get()) e->Stop();
    // A push from elsewhere, such as the expiry timer running out during the effect, ends the
    // explosion here.
    if (!finishing) explodeCoroutine.Stop();
    if (engine::GameObject* mesh = projectileMesh.Get()) mesh->SetActive(true);
}

void PhysicsProjectile::RegisterType() {
    DistanceSettings::RegisterType();
    auto t = TESS_REGISTER_TYPE(PhysicsProjectile, PhysicsBullet, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, projectileMesh);
    TESS_FIELD(t, explosionEffect);
    TESS_FIELD(t, coverageRadius);
    TESS_FIELD(t, cullingLayer);
    TESS_FIELD(t, distanceSettings);
    TESS_FIELD(t, effects);
}

} // namespace VeloranFPSRuntime::WeaponModules
