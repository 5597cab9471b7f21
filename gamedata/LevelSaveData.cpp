/*
 * Registers LevelSaveData as a record of one listed field and without a base.
 */
#include "gamedata/LevelSaveData.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void LevelSaveData::RegisterType() {
    auto t = engine::TypeRegistry::Register<LevelSaveData>("LevelSaveData", "Quorvane.LevelSaveData");
    TESS_FIELD(t, LevelCompleted);
}

} // namespace Quorvane
