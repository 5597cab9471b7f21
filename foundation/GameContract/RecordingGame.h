#pragma once
// A game that records what the toolkit asks of it, in order, and answers from settable values: tests register it in
// place of the level until the level's own components exist.
//
//   RecordingGame game;           // registers itself with the current engine for its lifetime
//   game.enemyToSpawn = 5;
//   ...
//   EXPECT_EQ(game.Calls(), (std::vector<std::string>{"EnemyKilledCounter", "SpawnSingleEnemy"}));

#include "foundation/GameContract/GameContract.h"

#include <string>
#include <vector>

namespace VeloranFPSRuntime::GameContract {

class RecordingGame final : public ILevelCounters,
                            public IGameFlow,
                            public IKillCamera,
                            public IDamageIndicator,
                            public ICameraJitter,
                            public IEnemyRegistry,
                            public IHudReadouts {
public:
    /// Registers every interface with the current engine.
    RecordingGame();
    /// Takes every registration back.
    ~RecordingGame() override;
    RecordingGame(const RecordingGame&) = delete;
    RecordingGame& operator=(const RecordingGame&) = delete;

    // Answers and counters, readable and settable by the test.
    int enemyToSpawn = 0;
    int enemiesKilled = 0; ///< raised by EnemyKilledCounter
    int shots = 0;
    int headShots = 0;
    int grenadeKills = 0;
    bool shaking = false;
    bool shotRunning = false;
    GameState state = GameState::GamePlay;
    engine::Component* playerHealth = nullptr;
    engine::Component* grenadeStock = nullptr;
    int remainingBullets = -1;
    engine::Vector3 lastIndicator;
    std::vector<engine::Handle<engine::GameObject>> enemies;

    /// Every call, by its method name, in the order it came (queries are not recorded).
    const std::vector<std::string>& Calls() const { return calls_; }
    /// How many times `method` was called.
    int Count(const std::string& method) const;

    void CountShots(int count) override;
    void CountHeadShot() override;
    void CountGrenadeKill() override;
    void EnemyKilledCounter() override;
    void SpawnSingleEnemy() override;
    int GetEnemyToSpawn() const override { return enemyToSpawn; }
    int GetEnemiesKilled() const override { return enemiesKilled; }
    void SetPlayerHealth(engine::Component* health) override;
    void LevelFailed() override;
    GameState GetCurrentGameState() const override { return state; }
    void StartBulletCam() override;
    bool IsShotRunning() const override { return shotRunning; }
    void ShowIndicator(const engine::Transform& parent, const engine::Vector3& position) override;
    void ShakeMainCamera() override;
    bool IsShaking() const override { return shaking; }
    void Add(engine::GameObject& enemy) override;
    std::vector<engine::Handle<engine::GameObject>> GetAllEnemies() const override { return enemies; }
    void ShowRemainingBullets(int bullets) override;
    void SetGrenadeStock(engine::Component* ammoSystem) override;
    void ShowGrenadeCounter() override;

private:
    std::vector<std::string> calls_;
};

} // namespace VeloranFPSRuntime::GameContract
