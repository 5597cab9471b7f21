/*
 * Turns the device's memory size into a tier, applies it as an engine quality level and publishes
 * it for the other quality components.
 */
#include "gamedata/quality/QualityControl.h"

#include "gamedata/managers/PlayerDataManager.h"

#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace Quorvane {

namespace {
constexpr int kMediumFromMb = 1600;
constexpr int kHighFromMb = 2100;

// Each limit belongs to the higher tier: 1599 gives 0, 1600 gives 1, 2099 gives 1 and 2100 gives
// 2.
std::int32_t TierOf(int memoryMb) {
    if (memoryMb < kMediumFromMb) return 0;
    return memoryMb < kHighFromMb ? 1 : 2;
}
} // namespace

void QualityControl::checkSystem() {
    QualityLevel = TierOf(engine::Device::SystemMemoryMb());
}

void QualityControl::Awake() {
    checkSystem();
    // The levels are designer-defined, lowest first; with fewer than three the tier takes the highest there is.
    const int levels = static_cast<int>(engine::Device::QualityNames().size());
    // The inner max keeps the upper bound at 0 when no levels are defined, since std::clamp needs
    // its bounds in order. With two levels, tier 2 applies level 1, yet the published tier remains
    // 2.
    const int level = std::clamp(QualityLevel, 0, std::max(0, levels - 1));
    if (level != QualityLevel)
        engine::Log::Warning("QualityControl: tier {0} uses quality level {1}, the highest of {2}", QualityLevel, level,
                             levels);
    engine::Device::SetQualityLevel(level);
    PlayerDataManager::QualityLevel = QualityLevel;
}

void QualityControl::RegisterType() {
    TESS_REGISTER_TYPE(QualityControl, engine::Behaviour, Quorvane);
}

} // namespace Quorvane
