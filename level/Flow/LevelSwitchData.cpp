/*
 * Registers the shared game-state enum and the record that announces a state, so that the record's
 * StateId field has a registered type.
 */
#include "level/Flow/LevelSwitchData.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void LevelSwitchData::RegisterType() {
    TESS_REGISTER_ENUM(VeloranFPSRuntime::GameContract::GameState, None, Objective, GamePlay, Pause, Fail, Complete,
                       Revive, Loading);
    auto t = TESS_REGISTER_TYPE(LevelSwitchData, engine::NoBase, Quorvane);
    TESS_FIELD(t, StateId);
    TESS_FIELD(t, LoadingTime);
    TESS_FIELD(t, DestroyLoading);
}

} // namespace Quorvane
