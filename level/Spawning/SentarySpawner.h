#pragma once
// A stand-alone scene spawner of sentry guns, without the level manager: when it starts it picks a random number
// of its points (3 up to one less than it has; 3 when it has 3 or fewer), distinct, and 4 s later places a sentry
// gun at each, unrotated. It needs at least 3 points.

#include "level/Spawning/LevelManager.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace Quorvane {

class SentarySpawner : public engine::Behaviour {
public:
    /// The smallest number of sentry guns placed (and of points needed).
    static constexpr std::int32_t kMinGuns = 3;
    /// Seconds from the start to the placing.
    static constexpr float kSpawnDelay = 4.0f;

    /// The same point record as the level manager's.
    using GunSpawnPoint = LevelManager::GunSpawnPoint;

    std::vector<GunSpawnPoint> allGunSpawnPoints; ///< designer-set; the draw removes the chosen ones
    engine::Handle<engine::GameObject> SentryGun; ///< the template
    std::int32_t gunsToSpawn = 0;
    std::vector<GunSpawnPoint> selectedSpawnPoints;

    /// Draws the points and schedules spawn after kSpawnDelay; fewer than kMinGuns points is an error naming the
    /// field, and nothing is placed.
    void Start() override;
    /// Picks gunsToSpawn and draws that many distinct points.
    bool GetSpawnPoints();
    /// Places the template at each chosen point, unrotated (called by name).
    void spawn();
    /// Places one copy of the template at the template's own pose.
    void spawnSetryh();

    static void RegisterType();
};

} // namespace Quorvane
