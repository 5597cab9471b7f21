/*
 * Carries a barrel from damage to removal. DeductHealth lowers the health and calls Explode at
 * zero, which collects the colliders in reach, damages the health component found on each one's
 * object, starts sound and effect, and schedules VanishOutSentryGun. That last step switches the
 * object off and queues its destruction, so the blast and the removal are separate in time.
 */
#include "level/Hazards/ExplosiveBarrels.h"

#include "level/Spawning/LevelManager.h"

#include "ai/Core/AIController.h"
#include "ai/Health/AICharacterHealth.h"
#include "player/Health/FPHealth.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace Quorvane {

using VeloranFPSRuntime::FPHealth;
using VeloranFPSRuntime::AIModules::AICharacterHealth;

void ExplosiveBarrels::DeductHealth(float deductHealth) {
    explosiveBarrelHealth -= deductHealth;
    // Exactly zero counts as destroyed: 100 health minus a hit of 100 leaves 0 and explodes at
    // once.
    if (explosiveBarrelHealth <= 0.0f) Explode();
}

void ExplosiveBarrels::Explode() {
    const engine::Vector3 here = GetTransform().GetPosition();
    // Handles first: a hit may remove what a later collider belongs to.
    std::vector<engine::Handle<engine::Collider>> reached;
    for (engine::Collider* c : engine::Physics::OverlapSphere(here, coverageRadius, cullingLayer))
        reached.emplace_back(c);
    for (const engine::Handle<engine::Collider>& handle : reached) {
        const engine::Collider* c = handle.Get();
        // Null here means an earlier hit in this same loop already removed the collider, so it is
        // passed over.
        if (!c) continue;
        const engine::GameObject& object = c->GetGameObject();
        // The enemy health is tried first; the player branch runs only for objects without one,
        // and objects with neither are left alone.
        if (auto* enemy = object.GetComponent<AICharacterHealth>()) {
            enemy->TakeDamage(kBlastDamage);
            if (LevelManager* level = LevelManager::Current()) ++level->killWithBarrel;
        } else if (auto* player = object.GetComponent<FPHealth>()) {
            player->TakeDamage(kBlastDamage, here);
        }
    }
    if (engine::AudioSource* sound = explosionSound.Get()) sound->Play();
    // The effect is placed by world height: a barrel at y = 2 gets it at y = 0.5.
    if (const engine::GameObject* effect = explosion.Get())
        engine::Object::Destroy(engine::GameObject::Instantiate(*effect,
                                                                here - engine::Vector3(0.0f, kExplosionDrop, 0.0f),
                                                                engine::Quaternion::Identity()),
                                kExplosionSeconds);
    // The string has to match the method's name, so a rename must change both.
    Invoke("VanishOutSentryGun", kVanishDelay);
}

void ExplosiveBarrels::VanishOutSentryGun() {
    engine::GameObject* removed = ParentObject.Get();
    if (!removed) removed = &GetGameObject();
    removed->SetActive(false);
    engine::Object::Destroy(removed, kRemoveDelay);
}

void ExplosiveBarrels::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ExplosiveBarrels, engine::Behaviour, Quorvane);
    TESS_FIELD(t, ParentObject);
    TESS_FIELD(t, explosiveBarrelHealth);
    TESS_FIELD(t, explosion);
    TESS_FIELD(t, explosionSound);
    TESS_FIELD(t, coverageRadius);
    TESS_FIELD(t, cullingLayer);
    TESS_FIELD(t, obstacleLayer);
    TESS_FIELD(t, distanceSettings);
    TESS_METHOD(t, DeductHealth);
    TESS_METHOD(t, Explode);
    TESS_METHOD(t, VanishOutSentryGun);
}

} // namespace Quorvane
