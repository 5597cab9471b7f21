#pragma once
// Measures the device once and publishes its quality tier: 0 (low) below 1600 MB of system memory, 1 (medium)
// from 1600 MB to below 2100 MB, 2 (high) from 2100 MB. The tier sets the engine's quality level and is copied to
// PlayerDataManager::QualityLevel, which the scene thinning and several gameplay rules read.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

#include <cstdint>

namespace Quorvane {

class QualityControl : public engine::Behaviour {
public:
    /// A quality controller that others may look for; nothing sets it.
    static inline engine::Handle<QualityControl> Instance;

    /// The tier this controller computed (0, 1 or 2).
    std::int32_t QualityLevel = 0;

    /// Computes the tier, sets the engine's quality level to it and publishes it in PlayerDataManager.
    void Awake() override;
    /// Computes the tier into QualityLevel without applying or publishing it.
    void checkSystem();

    /// Registers the component.
    static void RegisterType();
};

} // namespace Quorvane
