#pragma once
// The game states of a level and the record that announces a change of state.
//
// The state enum is the one the toolkit's contract already defines (enemies read the stored state through it), so
// the level and the toolkit name the same type.

#include "foundation/GameContract/GameContract.h"

namespace Quorvane {

/// The states of a level: None -1 (after a reset), Objective 0 (briefing), GamePlay 1, Pause 2, Fail 3,
/// Complete 4 (result screen), Revive 5, Loading 6 (leaving the scene).
using GameState = VeloranFPSRuntime::GameContract::GameState;

/// One announced change of state, passed by value through GameManager::GameStateDelegate.
struct LevelSwitchData {
    GameState StateId = GameState::None; ///< the new state
    float LoadingTime = 0.0f;            ///< seconds the loading canvas shows before the new state's canvas; 0 none
    bool DestroyLoading = false;         ///< carried with the record; the screen manager stores it, nothing acts on it

    LevelSwitchData() = default;
    LevelSwitchData(GameState stateId, float loadingTime, bool destroyLoading)
        : StateId(stateId), LoadingTime(loadingTime), DestroyLoading(destroyLoading) {}

    friend bool operator==(const LevelSwitchData&, const LevelSwitchData&) = default;

    /// Registers the record and its fields.
    static void RegisterType();
};

} // namespace Quorvane
