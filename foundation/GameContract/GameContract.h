#pragma once
// The fixed points at which the toolkit (player, weapons, enemies) calls the game (the level, its screens and HUD).
// The toolkit sits below the level, so it cannot include it: it calls these narrow interfaces instead, which the
// level's components implement and register with their engine's GameContracts while they are switched on.
//
//   // in the toolkit (no level header needed):
//   GameContracts::Level().CountHeadShot();              // a no-op while no level is registered
//   if (GameContracts::HasLevel()) ...                   // "when a level manager exists"
//
//   // in the level:
//   void LevelManager::OnEnable() { GameContracts::Register<ILevelCounters>(*this); }
//   void LevelManager::OnDisable() { GameContracts::Unregister<ILevelCounters>(*this); }
//
// Registrations are per engine (an engine service), so two engines in one process never see each other's level.
// With nothing registered every call is a safe no-op and every query answers "nothing" (0, empty, None).
//
// The toolkit's own references forward across its layers (the player controller holds the equipped gun's trigger,
// the remote body reads the inventory, grenades and the player's assists test for an enemy's health) go through the
// interfaces of ToolkitLinks.h, which the higher layer's components implement and the lower one finds on objects.

#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace engine {
class Component;
class Engine;
class GameObject;
class Transform;
} // namespace engine

namespace VeloranFPSRuntime::GameContract {

/// The states of a level, as the game-state record holds them.
enum class GameState : std::int32_t {
    None = -1,     ///< no state (after a reset)
    Objective = 0, ///< mission briefing shown
    GamePlay = 1,  ///< level being played
    Pause = 2,
    Fail = 3,
    Complete = 4,
    Revive = 5,
    Loading = 6, ///< leaving the scene
};

/// The running level's counters and spawning (the level manager).
class ILevelCounters {
public:
    virtual ~ILevelCounters() = default;
    /// Adds `shots` to the shots fired in this level.
    virtual void CountShots(int shots) = 0;
    /// One more head shot in this level.
    virtual void CountHeadShot() = 0;
    /// One more enemy hit by a grenade in this level.
    virtual void CountGrenadeKill() = 0;
    /// One more enemy killed (the level's kill count and the HUD's enemies-left readout).
    virtual void EnemyKilledCounter() = 0;
    /// Asks for an enemy to replace one that was removed.
    virtual void SpawnSingleEnemy() = 0;
    /// The level's total of enemies to spawn.
    virtual int GetEnemyToSpawn() const = 0;
    /// Enemies killed so far in this level.
    virtual int GetEnemiesKilled() const = 0;
    /// Hands the player's health component to the level (its HUD shows it); nullptr takes it back.
    virtual void SetPlayerHealth(engine::Component* health) = 0;
};

/// The level's flow and its game-state record (the game manager).
class IGameFlow {
public:
    virtual ~IGameFlow() = default;
    /// The player died: the level is failed (nothing once it was completed).
    virtual void LevelFailed() = 0;
    /// The state the game-state record holds now.
    virtual GameState GetCurrentGameState() const = 0;
};

/// The kill camera that follows the last shot of a level.
class IKillCamera {
public:
    virtual ~IKillCamera() = default;
    virtual void StartBulletCam() = 0;
    /// True while the kill camera's shot is on screen (its slowed flight until time runs normally again): the
    /// toolkit's HUD stays out of the picture meanwhile.
    virtual bool IsShotRunning() const = 0;
};

/// The arrows around the crosshair that point where a hit on the player came from.
class IDamageIndicator {
public:
    virtual ~IDamageIndicator() = default;
    /// `parent` is the hit object's transform; `position` (world, metres) where the hit came from.
    virtual void ShowIndicator(const engine::Transform& parent, const engine::Vector3& position) = 0;
};

/// The short random shake of the player camera (explosions).
class ICameraJitter {
public:
    virtual ~ICameraJitter() = default;
    virtual void ShakeMainCamera() = 0;
    /// True while a shake runs (the weapon view stops following the camera).
    virtual bool IsShaking() const = 0;
};

/// The registry of the level's live enemies (aim assist, minimap).
class IEnemyRegistry {
public:
    virtual ~IEnemyRegistry() = default;
    /// Registers a spawned enemy object.
    virtual void Add(engine::GameObject& enemy) = 0;
    /// The registered enemies; destroyed ones read empty.
    virtual std::vector<engine::Handle<engine::GameObject>> GetAllEnemies() const = 0;
};

/// The level HUD's bullet and grenade readouts.
class IHudReadouts {
public:
    virtual ~IHudReadouts() = default;
    /// The bullets left in the magazine changed to `remainingBullets`.
    virtual void ShowRemainingBullets(int remainingBullets) = 0;
    /// Hands the grenade stock (the grenade thrower's ammunition component) to the HUD's grenade counter.
    virtual void SetGrenadeStock(engine::Component* ammoSystem) = 0;
    /// The grenade stock changed: the counter shows it again.
    virtual void ShowGrenadeCounter() = 0;
};

/// One engine's registered game implementations: engine.GetService<GameContracts>().
class GameContracts {
public:
    explicit GameContracts(engine::Engine& engine);

    /// The current engine's contracts; nullptr while no engine is current.
    static GameContracts* Current();

    /// Makes `implementation` the current engine's I (replacing another one). Nothing without a current engine.
    template <class I> static void Register(I& implementation) {
        if (GameContracts* c = Current()) std::get<I*>(c->slots_) = &implementation;
    }
    /// Takes `implementation` back; nothing when another one (or none) is registered as I.
    template <class I> static void Unregister(I& implementation) {
        if (GameContracts* c = Current(); c && std::get<I*>(c->slots_) == &implementation)
            std::get<I*>(c->slots_) = nullptr;
    }
    /// The current engine's I, or nullptr when none is registered.
    template <class I> static I* Find() {
        GameContracts* c = Current();
        return c ? std::get<I*>(c->slots_) : nullptr;
    }

    /// True while a level's counters are registered ("a level manager exists").
    static bool HasLevel() { return Find<ILevelCounters>() != nullptr; }
    /// True while the toolkit's HUD (crosshair, health and ammunition panels) belongs on screen: no level flow is
    /// registered (the shooting range), or the level is being played. Behind the level's briefing, pause, result,
    /// failure, revive and loading screens (every other state) and while a registered kill camera's shot runs it is
    /// false.
    static bool IsHudShown();

    // The registered implementation, or one that does nothing and answers nothing.
    static ILevelCounters& Level();
    static IGameFlow& Flow();
    static IKillCamera& KillCamera();
    static IDamageIndicator& DamageIndicator();
    static ICameraJitter& CameraJitter();
    static IEnemyRegistry& Enemies();
    static IHudReadouts& Hud();

    /// An enemy left the level: its kill is counted first (EnemyKilledCounter), and then, only while the game
    /// state is GamePlay and the application is not quitting, a replacement is asked for (SpawnSingleEnemy); the
    /// level's last enemy relies on that order. Nothing without a level. True when a replacement was asked for
    /// (the kill then also counts toward the player's lifetime kills).
    static bool EnemyRemoved(bool applicationQuitting);

private:
    std::tuple<ILevelCounters*, IGameFlow*, IKillCamera*, IDamageIndicator*, ICameraJitter*, IEnemyRegistry*,
               IHudReadouts*>
        slots_{};
};

} // namespace VeloranFPSRuntime::GameContract
