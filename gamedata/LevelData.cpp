/*
 * Registers LevelData, a record with no base, so it can precede the data assets.
 */
#include "gamedata/LevelData.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void LevelData::RegisterType() {
    auto t = engine::TypeRegistry::Register<LevelData>("LevelData", "Quorvane.LevelData");
    TESS_FIELD(t, LevelNumber);
    TESS_FIELD(t, Stars);
}

} // namespace Quorvane
