#pragma once
// One timed magazine reload: reloadClipTime while bullets remain, reloadTime for an empty magazine, then the
// magazine is refilled by the chosen calculation.

#include "weapons/Ammo/WeaponReloadSystem.h"

#include <cstdint>

namespace VeloranFPSRuntime::WeaponModules {

class WeaponStandardReloadSystem : public WeaponReloadSystem {
public:
    enum class ReloadType : std::int32_t {
        Default = 0,   ///< top the magazine up
        Realistic = 1, ///< a new magazine; what was left is lost
    };

    ReloadType reloadType = ReloadType::Default;
    /// Seconds of a reload while bullets remain.
    float reloadClipTime = 3.0f;
    /// Seconds of a reload of an empty magazine.
    float reloadTime = 4.0f;

    float GetBaseReloadTime() const { return reloadClipTime; }
    void SetBaseReloadTime(float value) { reloadClipTime = value; }
    float GetFullReloadTime() const { return reloadTime; }
    void SetFullReloadTime(float value) { reloadTime = value; }

    static void RegisterType();

protected:
    engine::Routine ReloadProcessing() override;
};

} // namespace VeloranFPSRuntime::WeaponModules
