/*
 * Makes the shared game-state asset known to the type registry with its single field.
 */
#include "level/Flow/GamePlayData.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void GamePlayData::RegisterType() {
    auto t = TESS_REGISTER_TYPE(GamePlayData, engine::DataAsset, Quorvane);
    TESS_FIELD(t, CurrentGameState);
}

} // namespace Quorvane
