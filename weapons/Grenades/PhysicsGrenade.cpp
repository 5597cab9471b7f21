/*
 * Runs a grenade from pin pull to its return to the pool in one coroutine, StartTimer. After the
 * delay it freezes the body, hides the meshes, starts the growing sphere, applies damage and
 * pushes in Blast, then waits for the particle effect before pushing itself back. OnBeforePush
 * restores what the explosion changed, and also ends the timer when something else pushes the copy
 * early. The finishing flag tells these two cases apart.
 */
#include "weapons/Grenades/PhysicsGrenade.h"

#include "foundation/GameContract/GameContract.h"
#include "foundation/GameContract/ToolkitLinks.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"

#include <stdexcept>
#include <unordered_set>

namespace VeloranFPSRuntime::WeaponModules {

using GameContract::GameContracts;

void PhysicsGrenade::Awake() {
    PoolObject::Awake();
    grenadeRigidbody = GetComponent<engine::Rigidbody>();
}

void PhysicsGrenade::OnEnable() {
    // The explosion that pushed this copy ended with its object; the handle forgets it now.
    timerCoroutine.Stop();
}

bool PhysicsGrenade::PullPin() {
    return timerCoroutine.Start([this] { return StartTimer(); });
}

engine::Routine PhysicsGrenade::StartTimer() {
    isShakeForPlayer = true;
    co_await engine::WaitForSeconds(timer);
    // Stops the grenade where it explodes and turns it upright, so the effects do not roll away
    // with it.
    if (engine::Rigidbody* body = grenadeRigidbody.Get()) {
        body->SetVelocity(engine::Vector3::Zero());
        body->SetRotation(engine::Quaternion::Identity());
    }
    // Only the renderers are switched off: the object must stay active for the rest of this
    // coroutine and the effect.
    SetMeshesEnabled(false);
    GrowScatter();
    Blast();
    if (isShakeForPlayer) {
        isShakeForPlayer = false;
        for (std::size_t i = 0; i < distanceSettings.size(); ++i)
            GameContracts::CameraJitter().ShakeMainCamera();
    }
    if (explosionSound) engine::AudioSource::PlayClipAtPoint(explosionSound, GetTransform().GetPosition());
    if (engine::GameObject* scatter = ScatterEffect.Get()) scatter->SetActive(true);
    if (engine::ParticleSystem* effect = explosionEffect.Get()) {
        effect->Play(true);
        // The handle is read again at each check, so an effect destroyed while playing ends the
        // wait. Without any effect the copy is pushed straight away.
        co_await engine::WaitWhile([this] {
            const engine::ParticleSystem* e = explosionEffect.Get();
            return e && e->IsPlaying();
        });
    }
    finishing = true; // this routine pushes: it must not be stopped from inside itself
    Push();
    finishing = false;
}

void PhysicsGrenade::GrowScatter() {
    engine::GameObject* scatter = ScatterEffect.Get();
    if (!scatter) return;
    // The completion captures a copy of the handle instead of this, and tests it again, because
    // the sphere may be gone half a second later. Returning the scale to zero lets the next
    // explosion grow from nothing.
    engine::Tweens::Scale(scatter->GetTransform(), engine::Vector3::One() * kScatterScale, kScatterSeconds)
        .SetEase(engine::Ease::InExpo)
        .OnComplete([handle = ScatterEffect] {
            if (engine::GameObject* s = handle.Get()) {
                s->SetActive(false);
                s->GetTransform().SetLocalScale(engine::Vector3::Zero());
            }
        });
}

void PhysicsGrenade::Blast() {
    const engine::Vector3 centre = GetTransform().GetPosition();
    // An enemy reached by several of its colliders is one enemy: it takes the damage and counts once.
    std::unordered_set<const GameContract::IEnemyHealth*> struck;
    for (engine::Collider* c : ExplosionReach(centre, coverageRadius, cullingLayer, GetGameObject())) {
        auto* enemy = c->GetGameObject().GetComponentInParent<GameContract::IEnemyHealth>();
        // insert reports false for an enemy already struck: one with three colliders in reach
        // takes 100 damage once, not 300. The push below is still tested for each collider.
        if (enemy && struck.insert(enemy).second) {
            enemy->TakeDamage(kFlatDamage);
            if (GameContracts::HasLevel()) GameContracts::Level().CountGrenadeKill();
        }
        // Distance is measured to the position of the collider's object, not to the nearest point
        // of its surface.
        const engine::Vector3 target = c->GetTransform().GetPosition();
        const float distance = (target - centre).Magnitude();
        for (const DistanceSettings& band : distanceSettings) {
            if (!band.Holds(distance)) continue;
            // Only a body the blast sees is pushed: the line's first hit must be this very collider.
            const auto hit = engine::Physics::Linecast(centre, target, obstacleLayer);
            // The body must sit on the collider's own object, while the enemy health above is also
            // looked for on its parents.
            auto* body = c->GetGameObject().GetComponent<engine::Rigidbody>();
            if (hit && hit->collider.Get() == c && body)
                body->AddExplosionForce(band.impulse, centre, coverageRadius, band.upwardsModifier,
                                        engine::ForceMode::Impulse);
            // Reached even when the line is blocked or there is no body, so the order of
            // distanceSettings decides which of two overlapping bands applies.
            break; // later bands are not looked at
        }
    }
}

void PhysicsGrenade::SetMeshesEnabled(bool enabled) {
    for (const auto& mesh : grenadeMeshes)
        if (engine::Renderer* r = mesh.Get()) r->SetEnabled(enabled);
}

void PhysicsGrenade::OnBeforePush() {
    // A push from outside, before or during the explosion, cancels the rest of the routine.
    if (!finishing) timerCoroutine.Stop();
    isShakeForPlayer = false;
    // Undoes the hiding at the explosion, so the next copy taken from the pool is visible.
    SetMeshesEnabled(true);
}

const DistanceSettings& PhysicsGrenade::GetDistanceSetting(int index) const {
    // The negative test comes before the cast, which would turn -1 into a huge index. With three
    // bands, 0 to 2 are accepted.
    if (index < 0 || static_cast<std::size_t>(index) >= distanceSettings.size())
        throw std::out_of_range("PhysicsGrenade: no distance band " + std::to_string(index));
    return distanceSettings[static_cast<std::size_t>(index)];
}

void PhysicsGrenade::SetDistanceSetting(int index, const DistanceSettings& value) {
    if (index < 0 || static_cast<std::size_t>(index) >= distanceSettings.size())
        throw std::out_of_range("PhysicsGrenade: no distance band " + std::to_string(index));
    distanceSettings[static_cast<std::size_t>(index)] = value;
}

void PhysicsGrenade::RegisterType() {
    // The band type is registered before the field that holds a list of it.
    DistanceSettings::RegisterType();
    auto t = TESS_REGISTER_TYPE(PhysicsGrenade, SystemModules::PoolObject, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, explosionEffect);
    TESS_FIELD(t, ScatterEffect);
    TESS_FIELD(t, explosionSound);
    TESS_FIELD(t, grenadeMeshes);
    TESS_FIELD(t, timer);
    TESS_FIELD(t, coverageRadius);
    TESS_FIELD(t, cullingLayer);
    TESS_FIELD(t, obstacleLayer);
    TESS_FIELD(t, distanceSettings);
    TESS_METHOD(t, PullPin);
}

} // namespace VeloranFPSRuntime::WeaponModules
