/*
 * Registers one level's progress as a record without a base, number before stars.
 */
#include "gamedata/records/LevelData.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void LevelData::RegisterType() {
    auto t = TESS_REGISTER_TYPE(LevelData, engine::NoBase, Quorvane);
    TESS_FIELD(t, LevelNumber);
    TESS_FIELD(t, Stars);
}

} // namespace Quorvane
