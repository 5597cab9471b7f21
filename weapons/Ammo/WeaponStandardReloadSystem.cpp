/*
 * Performs a reload as a single wait followed by a single refill, with the wait chosen by whether
 * the magazine was empty at the start.
 */
#include "weapons/Ammo/WeaponStandardReloadSystem.h"

#include "platform/core/Reflection.h"

namespace VeloranFPSRuntime::WeaponModules {

engine::Routine WeaponStandardReloadSystem::ReloadProcessing() {
    OnStartReloadCallback.Raise();
    if (ammoCount <= 0) {
        OnReloadCallback.Raise();
        co_await engine::WaitForSeconds(reloadTime);
    } else {
        OnReloadClipCallback.Raise();
        co_await engine::WaitForSeconds(reloadClipTime);
    }
    // Nothing is moved before the wait is over, so a reload cut short by disabling costs no
    // bullets. The refill precedes the end event, whose listeners therefore see the new counts.
    if (reloadType == ReloadType::Realistic)
        RealisticCalculate();
    else if (reloadType == ReloadType::Default)
        DefaultCalculate();
    OnEndReloadCallback.Raise();
}

void WeaponStandardReloadSystem::RegisterType() {
    TESS_REGISTER_ENUM(ReloadType, Default, Realistic);
    auto t = TESS_REGISTER_TYPE(WeaponStandardReloadSystem, WeaponReloadSystem, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, reloadType);
    TESS_FIELD(t, reloadClipTime);
    TESS_FIELD(t, reloadTime);
}

} // namespace VeloranFPSRuntime::WeaponModules
