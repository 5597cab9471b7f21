#include "level/Spawning/SpawningTypes.h"

#include "level/Spawning/AsyncSpawningObjects.h"
#include "level/Spawning/EnemiesContainer.h"
#include "level/Spawning/LevelManager.h"
#include "level/Spawning/SentarySpawner.h"
#include "level/Spawning/Spawner.h"

namespace Quorvane {

void RegisterSpawningTypes() {
    AsyncSpawner::AsyncSpawningObjects::RegisterType();
    EnemiesContainer::RegisterType();
    LevelManager::RegisterType();
    SentarySpawner::RegisterType();
    Spawner::RegisterType();
}

} // namespace Quorvane
