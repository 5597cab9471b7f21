#pragma once
// The level's HUD texts: the countdown of the level's time (whose end fails the level), enemies left, the player's
// health, the bullets in the magazine and the grenades left.
//
// It reads the level manager's counters when it starts, so it belongs to the gameplay canvas that the GamePlay
// state shows (after StartGame has instantiated the level). Registered with the current engine while enabled as
// IHudReadouts: the HUD bullet counter and the grenade thrower reach it through that contract.

#include "foundation/GameContract/GameContract.h"

#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Handle.h"
#include "platform/serialization/AssetRef.h"

#include <cstdint>
#include <string>

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace VeloranFPSRuntime::WeaponModules {
class AmmoSystem;
}

namespace Quorvane {
class ModeAllLevels;
}

class HudDataDisplayer : public engine::Behaviour, public VeloranFPSRuntime::GameContract::IHudReadouts {
public:
    /// The live HUD of the current engine: taken by the first one created while no live one exists.
    static inline engine::PerEngine<engine::Handle<HudDataDisplayer>> instance;

    // Designer-set references.
    engine::AssetRef<Quorvane::ModeAllLevels> modeAllLevels; ///< the level table
    engine::Handle<engine::Slider> healthSlider;             ///< the player's health bar
    engine::Handle<engine::Text> playerHealth;               ///< the player's health as a number
    engine::Handle<engine::Text> grenadeRemaing;             ///< grenades left
    engine::Handle<engine::Text> timeRemaing;                ///< the level's countdown, "0<min> : <sec>"
    engine::Handle<engine::Text> bulletsRemaing;             ///< bullets in the magazine
    engine::Handle<engine::Text> totalEnemiesRemaing;        ///< enemies left

    /// The grenade thrower's stock, handed in by the thrower when it is created while a level manager exists.
    engine::Handle<VeloranFPSRuntime::WeaponModules::AmmoSystem> ammoSystem;

    // Run-time state.
    std::int32_t timer = 0; ///< whole seconds left
    std::string timerText;  ///< the countdown text, rebuilt in place each tick
    std::int32_t min = 0;   ///< minutes last shown
    std::int32_t sec = 0;   ///< seconds last shown

    /// Takes instance when none is live.
    void Awake() override;
    /// Registers IHudReadouts with the current engine.
    void OnEnable() override;
    /// Takes the registration back.
    void OnDisable() override;
    /// timer = the level's totalTime truncated; TimerCountDown every 1 s from 0.25 s (scaled time); the enemies
    /// left; ShowGrenadeCounter.
    void Start() override;

    /// With a stock: shows its ammoCount and stores it as the player's grenade item count.
    void ShowGrenadeCounter() override;
    /// One second less; ShowTime; at 0 or less the level fails and the repetition ends.
    void TimerCountDown();
    /// "0" + timer / 60 + " : " + timer % 60 (plain decimals: 125 s is "02 : 5").
    void ShowTime();
    /// The level's TotalEnemies minus the level manager's kills, when the text is set.
    void ShowRemainingEnemyCount();
    /// The slider and the text show the level manager's player health.
    void ShowPlayerHealth();
    /// The bullets text shows `remainingBullet`.
    void ShowRemainingBullets(int remainingBullet) override;
    /// Keeps the grenade thrower's stock (an AmmoSystem; anything else, or nullptr, clears it).
    void SetGrenadeStock(engine::Component* stock) override;

    /// The countdown text for `seconds` left.
    static std::string TimeText(std::int32_t seconds);

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();
};
