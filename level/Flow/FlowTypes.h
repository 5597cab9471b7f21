#pragma once
// Registration of the level flow's states, records, assets and components.

namespace Quorvane {

/// Registers the game-state enum, LevelSwitchData, GamePlayData, GameManager, GamePlayUIManager, HudDataDisplayer,
/// Timer and LevelComplete. Safe to call more than once.
void RegisterLevelFlowTypes();

} // namespace Quorvane
