#pragma once
// The objectives' view of the level in the scene: the level manager's counters and the game manager's completion
// and live settings record, each found through its live instance when the call is made.

#include "level/Objectives/ILevelObjective.h"

namespace Quorvane {

class SceneObjectiveLevel : public IObjectiveLevel {
public:
    /// LevelManager::Instance's counters; nothing when no level manager lives.
    std::optional<LevelCounterValues> Counters() const override;
    /// GameManager::instance's LevelCompleted; nothing when no game manager lives.
    void LevelCompleted() override;
    /// GameManager::instance's live settings record's CurrentLevelNumber + 1; nothing without a game manager.
    void AdvanceSettingsLevel() override;
};

} // namespace Quorvane
