/*
 * Registers a record without a base whose one field starts at 1, not 0.
 */
#include "gamedata/records/LevelSaveData.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void LevelSaveData::RegisterType() {
    auto t = TESS_REGISTER_TYPE(LevelSaveData, engine::NoBase, Quorvane);
    TESS_FIELD(t, LevelCompleted);
}

} // namespace Quorvane
