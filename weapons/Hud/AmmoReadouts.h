#pragma once
// Readouts of a gun's magazine and reserve, refreshed after all updates of every frame: sliders of the magazine
// and the reserve, texts of the reserve and the two capacities, and the bullet count handed to the level HUD.

#include "weapons/Ammo/AmmoSystem.h"
#include "weapons/Ammo/WeaponReloadSystem.h"
#include "weapons/Hud/HudReadout.h"

#include "platform/ui/controls/Slider.h"
#include "platform/ui/graphics/Text.h"

namespace VeloranFPSRuntime::UIModules {

/// Slider (0 to 1) of the magazine: ammoCount / maxAmmoCount.
class AmmoSliderDrawer : public HudReadout<engine::Slider> {
public:
    engine::Handle<WeaponModules::AmmoSystem> ammoSystem;
    /// Also sets the slider's range to 0..1.
    void Awake() override;
    void LateUpdate() override;
    WeaponModules::AmmoSystem* GetAmmoSystem() const { return ammoSystem.Get(); }
    void SetAmmoSystem(WeaponModules::AmmoSystem* value) { ammoSystem = value; }
    engine::Slider* GetSlider() const { return UI(); }
    static void RegisterType();
};

/// Hands the magazine's count to the level HUD whenever it differs from the last one handed over.
class BulletCountReceiver : public engine::Behaviour {
public:
    engine::Handle<WeaponModules::AmmoSystem> ammoSystem;
    /// The count last handed over; -1 so the first frame hands it over.
    int tempAmmo = -1;
    void LateUpdate() override;
    WeaponModules::AmmoSystem* GetAmmoSystem() const { return ammoSystem.Get(); }
    void SetAmmoSystem(WeaponModules::AmmoSystem* value) { ammoSystem = value; }
    static void RegisterType();
};

/// Text of the reserve (clipCount).
class ClipCountReceiver : public HudReadout<engine::Text> {
public:
    engine::Handle<WeaponModules::WeaponReloadSystem> reloadSystem;
    void LateUpdate() override;
    WeaponModules::WeaponReloadSystem* GetReloadSystem() const { return reloadSystem.Get(); }
    void SetReloadSystem(WeaponModules::WeaponReloadSystem* value) { reloadSystem = value; }
    engine::Text* GetText() const { return UI(); }
    static void RegisterType();
};

/// Slider (0 to 1) of the reserve: clipCount / maxClipCount.
class ClipSliderDrawer : public HudReadout<engine::Slider> {
public:
    engine::Handle<WeaponModules::WeaponReloadSystem> reloadSystem;
    /// Also sets the slider's range to 0..1.
    void Awake() override;
    void LateUpdate() override;
    WeaponModules::WeaponReloadSystem* GetReloadSystem() const { return reloadSystem.Get(); }
    void SetReloadSystem(WeaponModules::WeaponReloadSystem* value) { reloadSystem = value; }
    engine::Slider* GetSlider() const { return UI(); }
    static void RegisterType();
};

/// Text of the magazine's capacity (maxAmmoCount).
class MaxBulletCountReceiver : public HudReadout<engine::Text> {
public:
    engine::Handle<WeaponModules::AmmoSystem> ammoSystem;
    void LateUpdate() override;
    WeaponModules::AmmoSystem* GetAmmoSystem() const { return ammoSystem.Get(); }
    void SetAmmoSystem(WeaponModules::AmmoSystem* value) { ammoSystem = value; }
    engine::Text* GetText() const { return UI(); }
    static void RegisterType();
};

/// Text of the reserve's capacity (maxClipCount).
class MaxClipCountReceiver : public HudReadout<engine::Text> {
public:
    engine::Handle<WeaponModules::WeaponReloadSystem> reloadSystem;
    void LateUpdate() override;
    WeaponModules::WeaponReloadSystem* GetReloadSystem() const { return reloadSystem.Get(); }
    void SetReloadSystem(WeaponModules::WeaponReloadSystem* value) { reloadSystem = value; }
    engine::Text* GetText() const { return UI(); }
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::UIModules
