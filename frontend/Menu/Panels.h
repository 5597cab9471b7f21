#pragma once
// Labels of the guidance steps for the designers; no logic reads them.

#include <cstdint>

enum class Panels : std::int32_t {
    None = 0,
    DailyReward = 1,
    DailyRewardCollected = 2,
    MainMenu = 3,
    ModeSelection = 4,
    LevelPlay = 5,
    InventeryPanel = 6,
    GameScene = 7,
    LevelTask = 8,
};
