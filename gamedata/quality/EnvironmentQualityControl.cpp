/*
 * Applies the listed material swaps once on Awake, depending on the published device tier. The
 * tier must be published earlier: until then it reads as its initial 0, and no swap is made.
 */
#include "gamedata/quality/EnvironmentQualityControl.h"

#include "gamedata/managers/PlayerDataManager.h"

#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace Quorvane {

void EnvironmentQualityControl::Awake() {
    SetGameObjectsMaterials();
}

void EnvironmentQualityControl::SetGameObjectsMaterials() {
    const std::int32_t tier = PlayerDataManager::QualityLevel;
    engine::Log::Message("{0}", tier);
    if (tier <= 0) return;
    for (const MaterialRef& swap : LowQualityMaterials)
        swap.SetMaterial();
}

void EnvironmentQualityControl::RegisterType() {
    auto t = TESS_REGISTER_TYPE(EnvironmentQualityControl, engine::Behaviour, Quorvane);
    TESS_FIELD(t, LowQualityMaterials);
}

} // namespace Quorvane
