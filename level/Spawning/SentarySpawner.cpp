/*
 * Draws a random, distinct set of the designer's gun points at start and places one sentry gun at
 * each after a delay. Start schedules spawn only when the draw succeeded, and spawn reads
 * selectedSpawnPoints alone. The chosen entries leave allGunSpawnPoints as soon as they are drawn,
 * not when the guns appear.
 */
#include "level/Spawning/SentarySpawner.h"

#include "level/Spawning/SpawnDraw.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

namespace Quorvane {

void SentarySpawner::Start() {
    if (!GetSpawnPoints()) return;
    Invoke("spawn", kSpawnDelay);
}

bool SentarySpawner::GetSpawnPoints() {
    const int points = static_cast<int>(allGunSpawnPoints.size());
    if (points < kMinGuns) {
        engine::Log::Error("SentarySpawner on '{0}': field 'allGunSpawnPoints' holds {1} points, at least {2} are "
                           "needed; no sentry gun is placed.",
                           GetGameObject().GetName(), points, kMinGuns);
        return false;
    }
    // Range leaves out its upper bound: 5 points give 3 or 4 guns, so one point stays unused.
    // Exactly 3 points would make the range empty, hence the separate case.
    gunsToSpawn = points <= kMinGuns ? kMinGuns : engine::Random::Range(kMinGuns, points);
    selectedSpawnPoints = DrawDistinct(allGunSpawnPoints, gunsToSpawn);
    return true;
}

void SentarySpawner::spawn() {
    const engine::GameObject* original = SentryGun.Get();
    if (!original) return;
    // A point without a transform is skipped, so fewer than gunsToSpawn guns can appear.
    for (const GunSpawnPoint& p : selectedSpawnPoints)
        if (const engine::Transform* at = p.gunSpawnPoint.Get())
            engine::GameObject::Instantiate(*original, at->GetPosition(), engine::Quaternion::Identity());
}

void SentarySpawner::spawnSetryh() {
    if (const engine::GameObject* original = SentryGun.Get()) engine::GameObject::Instantiate(*original);
}

void SentarySpawner::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SentarySpawner, engine::Behaviour, Quorvane);
    TESS_FIELD(t, allGunSpawnPoints);
    TESS_FIELD(t, SentryGun);
    TESS_FIELD(t, gunsToSpawn);
    TESS_FIELD(t, selectedSpawnPoints);
    TESS_METHOD(t, spawn);
    TESS_METHOD(t, spawnSetryh);
}

} // namespace Quorvane
