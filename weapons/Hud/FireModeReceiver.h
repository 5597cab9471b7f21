#pragma once
// Text of the fire mode a gun is firing in, refreshed after all updates of every frame. It reads the gun's active
// mode, which the player switches, not the set of modes the gun allows.

#include "weapons/Hud/HudReadout.h"
#include "weapons/Shooting/WeaponShootingSystem.h"

#include "platform/ui/graphics/Text.h"

#include <string>

namespace VeloranFPSRuntime::UIModules {

class FireModeReceiver : public HudReadout<engine::Text> {
public:
    engine::Handle<WeaponModules::WeaponShootingSystem> shootingSystem;
    std::string mute = "Mute";
    std::string single = "Single";
    std::string queue = "Queue";
    std::string free = "Free";

    /// The text of the active mode; any value but exactly one of the four leaves the text as it is.
    void LateUpdate() override;

    WeaponModules::WeaponShootingSystem* GetShootingSystem() const { return shootingSystem.Get(); }
    void SetShootingSystem(WeaponModules::WeaponShootingSystem* value) { shootingSystem = value; }
    engine::Text* GetText() const { return UI(); }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::UIModules
