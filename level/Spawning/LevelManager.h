#pragma once
// The running level's manager, one per level template. When the game manager instantiates the template it copies
// the level's counts from the level table, draws distinct random spawn points for the sentry guns, the enemies, the
// player, the air drops and the barrels, hands the player, barrels, sentry guns and air drops to the sequential
// spawner and, 7 s later, starts the enemies: the first two 0.4 s after that, 0.1 s and a frame apart, then one
// replacement per removed enemy, always at least 7 m from the player, until the level's total is used up. The last
// enemy comes only once every other one is dead.
//
// It keeps the level's public counters, which the toolkit raises through ILevelCounters (registered while the
// component is switched on) and the objectives and the HUD read. Per engine there is one live manager,
// LevelManager::Instance; a later one destroys its own object at once.

#include "level/Spawning/AsyncSpawningObjects.h"

#include "foundation/GameContract/GameContract.h"

#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/serialization/AssetRef.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace VeloranFPSRuntime {
class FPHealth;
}

namespace Quorvane {

class ModeAllLevels;

/// The counts of one level, as the level table's row gives them.
struct LevelCounts {
    std::int32_t totalEnemies = 0;    ///< enemies in all (and enemy points drawn)
    std::int32_t totalSentryGuns = 0; ///< sentry guns placed
    std::int32_t totalAirDrops = 0;   ///< air drops placed
    std::int32_t totalBarrel = 0;     ///< explosive barrels placed
};

class LevelManager : public engine::Behaviour, public VeloranFPSRuntime::GameContract::ILevelCounters {
public:
    /// Seconds from the player's placement to the start of the enemies.
    static constexpr float kEnemyStartDelay = 7.0f;
    /// Seconds the enemy routine waits before the first enemy.
    static constexpr float kFirstEnemyWait = 0.4f;
    /// Seconds (and then one frame) between the first enemies.
    static constexpr float kBetweenFirstEnemies = 0.1f;
    /// A replacement stands at least this far (metres, straight line) from the player.
    static constexpr float kMinReplacementDistance = 7.0f;

    /// One candidate point of each kind (a transform in the level template).
    struct GunSpawnPoint {
        engine::Handle<engine::Transform> gunSpawnPoint;
        static void RegisterType();
    };
    struct EnemySpawnPoints {
        engine::Handle<engine::Transform> enemySpawnPoints;
        static void RegisterType();
    };
    struct PlayerSpawnPoints {
        engine::Handle<engine::Transform> playerSpawnPoints;
        static void RegisterType();
    };
    struct AirDropSpawnPoints {
        engine::Handle<engine::Transform> airDropSpawnPoints;
        static void RegisterType();
    };
    struct BarrelSpawnPoints {
        engine::Handle<engine::Transform> barrelSpawnPoints;
        static void RegisterType();
    };

    /// The engine's live level manager; empty when none exists (a destroyed one counts as absent).
    static inline engine::PerEngine<engine::Handle<LevelManager>> Instance;
    /// The live manager of the current engine, or nullptr.
    static LevelManager* Current() { return Instance.Get().Get(); }

    // The draws of this level (draw order), made by GetSpawnPoints.
    std::vector<GunSpawnPoint> selectedSpawnPoints;
    std::vector<EnemySpawnPoints> selectedEnemySpawnPoints;
    std::vector<PlayerSpawnPoints> selectedPlayerSpawnPoints;
    std::vector<AirDropSpawnPoints> selectedAirDropSpawnPoints;
    std::vector<BarrelSpawnPoints> selectedBarrelSpawnPoints;

    /// Designer-set: every candidate point of the level; the draw removes the chosen ones.
    std::vector<GunSpawnPoint> allGunSpawnPoints;
    std::vector<EnemySpawnPoints> allEnemyCharacterPoints;
    std::vector<PlayerSpawnPoints> allPlayerCharacterPoints;
    std::vector<AirDropSpawnPoints> allAirDropsPoints;
    std::vector<BarrelSpawnPoints> allBarrelPoints;

    // The level's counters, all 0 when the level starts.
    std::int32_t enemiesKilled = 0;       ///< enemies removed during play
    std::int32_t sentryGunsDestroyed = 0; ///< sentry guns destroyed
    std::int32_t airDropsCollected = 0;   ///< air drops picked up
    float playerHealth = 0.0f;            ///< the player's health, copied once per frame
    std::int32_t maxBulletsFired = 0;     ///< shots fired by the player
    std::int32_t headShots = 0;           ///< head hits on enemies
    std::int32_t killWithBarrel = 0;      ///< enemy healths caught by barrel blasts, dead or not
    std::int32_t reviveCounters = 0;      ///< revives used (nothing raises it)
    std::int32_t GrenadeKill = 0;         ///< enemy healths caught by grenade blasts, dead or not

    /// Designer-set: the level table whose row GameManager's current level names.
    engine::AssetRef<ModeAllLevels> modeAllLevels;
    /// Designer-set templates: what is spawned. Enemy templates are used in turn (0, 1, 2, 0, ...).
    engine::Handle<engine::GameObject> SentryGun;
    engine::Handle<engine::GameObject> playerCharacter;
    engine::Handle<engine::GameObject> airDrops;
    engine::Handle<engine::GameObject> barrel;
    std::vector<engine::Handle<engine::GameObject>> enemyCharacter;

    // This level's counts (from the level table).
    std::int32_t gunsToSpawn = 0;
    std::int32_t playerToSpawn = 0;
    std::int32_t airDropsToSpawn = 0;
    std::int32_t barrelsToSpawn = 0;
    std::int32_t enemyToSpawn = 0;
    std::int32_t totalRemaningEnemies = 0; ///< enemies still to be spawned
    std::int32_t enemiesSpawnAtStart = 2;  ///< designer-set: enemies spawned when the enemies start
    std::int32_t selectedEnemy = 0;        ///< index of the next enemy template

    /// The player's health (handed over by the player's camera control); empty before the player exists.
    engine::Handle<VeloranFPSRuntime::FPHealth> fpHealth;
    /// Designer-set: the sequential spawner asset (shared; its jobs are rewritten for every level).
    engine::AssetRef<AsyncSpawner::AsyncSpawningObjects> spawningObject;

    /// Takes Instance, or destroys this duplicate's object at once.
    void Awake() override;
    /// Registers the counters with the toolkit, then SetLevelData.
    void OnEnable() override;
    /// Takes the counters back from the toolkit.
    void OnDisable() override;
    /// Copies the player's health when it changed and refreshes the HUD's health readout.
    void Update() override;
    /// Gives Instance up.
    void OnDestroy() override;

    /// Creates "CurrentAssaultLevel" (0) when absent, reads the current level's row of `modeAllLevels` (an error
    /// naming the object and the field when the table or the row is missing: nothing is spawned), then
    /// SetLevelData(counts).
    void SetLevelData();
    /// Takes `counts` as this level's, draws the points (GetSpawnPoints) and schedules SpawnPlayer by name with
    /// no delay. A kind with fewer candidate points than its count is an error naming the field: nothing spawns.
    void SetLevelData(const LevelCounts& counts);
    /// Draws each kind's points (sentry guns, enemies, player, air drops, barrels), distinct and uniformly at
    /// random, and writes the spawner's jobs. False (with an error naming the list) when a list is too short.
    bool GetSpawnPoints();
    /// Starts the sequential spawner and schedules SpawnEnemy after kEnemyStartDelay (called by name).
    void SpawnPlayer();
    /// Starts the routine of the first enemies (called by name).
    void SpawnEnemy();
    /// The first enemies: kFirstEnemyWait, then `enemiesSpawnAtStart` enemies on the first enemy points, each
    /// followed by kBetweenFirstEnemies and a frame. No distance rule.
    engine::Routine SpawnEnemies();
    /// A replacement for a removed enemy, at least kMinReplacementDistance from the player: one while more than
    /// one is left to spawn; the last one only once every other enemy is dead (SpawnlastEnemy). Nothing without
    /// the player's health.
    void SpawnSingleEnemy() override;
    /// The level's last enemy, drawn by the same rule, while one is still to spawn.
    void SpawnlastEnemy();
    /// One more enemy removed: the kill count and the HUD's enemies-left readout.
    void EnemyKilledCounter() override;
    /// Places the barrel template at the first `barrelsToSpawn` candidate points, in list order, with each
    /// point's position and rotation (a designer's tool; the level flow does not use it).
    void InstantiateBarrels();

    /// Sets the player's health component (nullptr clears it).
    void PlayerHealth(VeloranFPSRuntime::FPHealth* health);
    /// The copied player health.
    float GetPlayerHealth() const { return playerHealth; }
    std::int32_t GetEnemyKilledCounter() const { return enemiesKilled; }

    // The toolkit's calls.
    void CountShots(int shots) override { maxBulletsFired += shots; }
    void CountHeadShot() override { ++headShots; }
    void CountGrenadeKill() override { ++GrenadeKill; }
    int GetEnemyToSpawn() const override { return enemyToSpawn; }
    int GetEnemiesKilled() const override { return enemiesKilled; }
    /// Takes an FPHealth (anything else, or nullptr, clears it).
    void SetPlayerHealth(engine::Component* health) override;

    static void RegisterType();

private:
    /// A random entry of the chosen enemy points at least kMinReplacementDistance from the player: uniform over
    /// those that qualify (what redrawing until one qualifies amounts to). With none that far, the farthest one,
    /// with a warning, so the level can still be completed. Empty without the player's health or points.
    std::optional<engine::Vector3> DrawReplacementPoint() const;
    /// Instantiates the next enemy template at `position` with no rotation, registers it, counts it spawned and
    /// advances the template index.
    void SpawnEnemyAt(const engine::Vector3& position);
};

} // namespace Quorvane
