/*
 * Links the objectives to the running scene by looking up the managers at each call, so no pointer
 * to them is kept between calls.
 */
#include "level/Objectives/SceneObjectiveLevel.h"

#include "level/Flow/GameManager.h"
#include "level/Spawning/LevelManager.h"

#include "gamedata/records/GlobalGameData.h"

namespace Quorvane {

std::optional<LevelCounterValues> SceneObjectiveLevel::Counters() const {
    const LevelManager* level = LevelManager::Current();
    if (!level) return std::nullopt;
    // The values are matched by position, so their order must follow the members of
    // LevelCounterValues.
    return LevelCounterValues{level->enemiesKilled,  level->sentryGunsDestroyed, level->airDropsCollected,
                              level->playerHealth,   level->maxBulletsFired,     level->headShots,
                              level->killWithBarrel, level->reviveCounters,      level->GrenadeKill};
}

void SceneObjectiveLevel::LevelCompleted() {
    if (GameManager* game = GameManager::instance.Get().Get()) game->LevelCompleted();
}

void SceneObjectiveLevel::AdvanceSettingsLevel() {
    GameManager* game = GameManager::instance.Get().Get();
    if (!game) return;
    // A game manager that holds no settings record leaves the count unchanged.
    if (GlobalGameData* settings = game->GlobalDataValues.Get()) ++settings->GlobalData.CurrentLevelNumber;
}

} // namespace Quorvane
