/*
 * Registers the spawning types by calling each type's own RegisterType in turn: spawner asset,
 * enemies container, level manager.
 */
#include "level/Spawning/SpawningTypes.h"

#include "level/Spawning/AsyncSpawningObjects.h"
#include "level/Spawning/EnemiesContainer.h"
#include "level/Spawning/LevelManager.h"

namespace Quorvane {

void RegisterSpawningTypes() {
    AsyncSpawner::AsyncSpawningObjects::RegisterType();
    EnemiesContainer::RegisterType();
    LevelManager::RegisterType();
}

} // namespace Quorvane
