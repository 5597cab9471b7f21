/*
 * Registers the asset type with its single field, the nested settings record.
 */
#include "gamedata/records/GlobalGameData.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void GlobalGameData::RegisterType() {
    auto t = TESS_REGISTER_TYPE(GlobalGameData, engine::DataAsset, Quorvane);
    TESS_FIELD(t, GlobalData);
}

} // namespace Quorvane
