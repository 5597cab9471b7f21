#pragma once
// The shared game-state record: the state the level last announced. It is a data asset that every user references
// and nobody copies, so it keeps its last value across scene loads within one run; the next scene's first
// announcement overwrites it.

#include "level/Flow/LevelSwitchData.h"

#include "platform/serialization/DataAsset.h"

namespace Quorvane {

class GamePlayData : public engine::DataAsset {
public:
    /// Written by the game manager after each announced change; read by the enemies' health (a kill counts and
    /// brings a replacement only in GamePlay) through IGameFlow::GetCurrentGameState.
    GameState CurrentGameState = GameState::None;

    /// Registers the asset type and its field.
    static void RegisterType();
};

} // namespace Quorvane
