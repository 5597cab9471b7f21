#pragma once
// A gun's magazine (or a plain stock, such as the grenades): the bullets that can be used now. Every operation keeps
// 0 <= ammoCount <= maxAmmoCount; a request that does not fit is refused whole and answered false.

#include "platform/core/Behaviour.h"

namespace VeloranFPSRuntime::WeaponModules {

/// Adding and taking ammunition.
class IAmmoSystem {
public:
    virtual ~IAmmoSystem() = default;
    virtual bool AddAmmo(int count) = 0;
    virtual bool RemoveAmmo(int count) = 0;
};

/// The count of ammunition held.
class IAmmunition {
public:
    virtual ~IAmmunition() = default;
    virtual int GetAmmoCount() const = 0;
};

class AmmoSystem : public engine::Behaviour, public IAmmoSystem, public IAmmunition {
public:
    /// Bullets in the magazine. Designer-set.
    int ammoCount = 0;
    /// Magazine capacity. Designer-set.
    int maxAmmoCount = 0;
    /// Firing never consumes. Designer-set.
    bool unlimitedAmmo = false;

    /// False, adding nothing, when the magazine would overflow.
    bool AddAmmo(int count) override;
    /// True without change when unlimited (here or through WeaponUtilities); false, taking nothing, when fewer
    /// than `count` are left.
    bool RemoveAmmo(int count) override;
    int GetAmmoCount() const override { return ammoCount; }
    /// Ignored when negative; else min(count, maxAmmoCount).
    virtual void SetAmmoCount(int count);
    int GetMaxAmmoCount() const { return maxAmmoCount; }
    /// max(0, count); the magazine is then limited to it.
    void SetMaxAmmoCount(int count);
    bool UnlimitedAmmo() const { return unlimitedAmmo; }
    void UnlimitedAmmo(bool value) { unlimitedAmmo = value; }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::WeaponModules
