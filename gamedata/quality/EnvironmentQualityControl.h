#pragma once
// Upgrades the environment's materials on medium and high devices when it is created; at tier 0 the scene keeps
// the materials it was authored with.

#include "gamedata/quality/MaterialRef.h"

#include "platform/core/Behaviour.h"

#include <vector>

namespace Quorvane {

class EnvironmentQualityControl : public engine::Behaviour {
public:
    /// The material swaps (designer data).
    std::vector<MaterialRef> LowQualityMaterials;

    /// Runs SetGameObjectsMaterials.
    void Awake() override;
    /// Logs the published tier (PlayerDataManager::QualityLevel) and, above tier 0, applies every swap.
    void SetGameObjectsMaterials();

    /// Registers the component and its designer field.
    static void RegisterType();
};

} // namespace Quorvane
