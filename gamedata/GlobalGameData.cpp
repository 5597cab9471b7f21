/*
 * Registers GlobalGameData as a data asset; its base, engine::DataAsset, is looked up here and so
 * must be registered earlier.
 */
#include "gamedata/GlobalGameData.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void GlobalGameData::RegisterType() {
    auto t = engine::TypeRegistry::Register<GlobalGameData>("GlobalGameData", "Quorvane.GlobalGameData",
                                                            engine::TypeRegistry::Of<engine::DataAsset>());
    TESS_FIELD(t, GlobalData);
}

} // namespace Quorvane
