#pragma once
// Process-wide switches read by every damage and ammunition rule of the weapons. Nothing in the game changes them
// after start; tests may.

namespace VeloranFPSRuntime::WeaponModules {

struct WeaponUtilities {
    /// Factor on every bullet item's damage.
    static inline float DamageMultiplier = 1.0f;
    /// No magazine is ever consumed.
    static inline bool UnlimitedAmmo = false;
    /// No reserve is ever consumed.
    static inline bool UnlimitedClip = false;
};

} // namespace VeloranFPSRuntime::WeaponModules
