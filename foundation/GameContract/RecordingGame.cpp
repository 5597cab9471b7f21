/*
 * Stands in for the game behind seven contract interfaces, so tests can see what was asked of it.
 * The constructor registers the object under each interface and the destructor takes the
 * registrations back. In between, each command stores its argument or raises a counter where it
 * has one, then appends its own name to calls_. Queries answer straight from the public fields,
 * which a test sets beforehand.
 */
#include "foundation/GameContract/RecordingGame.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace VeloranFPSRuntime::GameContract {

RecordingGame::RecordingGame() {
    // Each base interface has its own registration, so an interface added to the class needs a
    // line here and its match in the destructor.
    GameContracts::Register<ILevelCounters>(*this);
    GameContracts::Register<IGameFlow>(*this);
    GameContracts::Register<IKillCamera>(*this);
    GameContracts::Register<IDamageIndicator>(*this);
    GameContracts::Register<ICameraJitter>(*this);
    GameContracts::Register<IEnemyRegistry>(*this);
    GameContracts::Register<IHudReadouts>(*this);
}

RecordingGame::~RecordingGame() {
    // Runs in the destructor body, while the members and bases still exist and *this still
    // converts to each interface.
    GameContracts::Unregister<ILevelCounters>(*this);
    GameContracts::Unregister<IGameFlow>(*this);
    GameContracts::Unregister<IKillCamera>(*this);
    GameContracts::Unregister<IDamageIndicator>(*this);
    GameContracts::Unregister<ICameraJitter>(*this);
    GameContracts::Unregister<IEnemyRegistry>(*this);
    GameContracts::Unregister<IHudReadouts>(*this);
}

int RecordingGame::Count(const std::string& method) const {
    // The match is exact and case-sensitive, so a misspelt name gives 0, just like a method never
    // called.
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), method));
}

void RecordingGame::CountShots(int count) {
    // Adds the amount but logs one entry: after CountShots(3) and CountShots(2), shots is 5 and
    // Count("CountShots") is 2.
    shots += count;
    calls_.push_back("CountShots");
}
void RecordingGame::CountHeadShot() {
    ++headShots;
    calls_.push_back("CountHeadShot");
}
void RecordingGame::CountGrenadeKill() {
    ++grenadeKills;
    calls_.push_back("CountGrenadeKill");
}
void RecordingGame::EnemyKilledCounter() {
    ++enemiesKilled;
    calls_.push_back("EnemyKilledCounter");
}
void RecordingGame::SpawnSingleEnemy() {
    // Only logged: enemyToSpawn and enemies keep the values they had.
    calls_.push_back("SpawnSingleEnemy");
}
void RecordingGame::SetPlayerHealth(engine::Component* health) {
    playerHealth = health;
    calls_.push_back("SetPlayerHealth");
}
void RecordingGame::LevelFailed() {
    // Leaves state alone, so GetCurrentGameState still answers what the test last set.
    calls_.push_back("LevelFailed");
}
void RecordingGame::StartBulletCam() {
    calls_.push_back("StartBulletCam");
}
void RecordingGame::ShowIndicator(const engine::Transform&, const engine::Vector3& position) {
    // The parent transform is ignored, and a later call overwrites this position.
    lastIndicator = position;
    calls_.push_back("ShowIndicator");
}
void RecordingGame::ShakeMainCamera() {
    // Does not set shaking; IsShaking changes only when the test writes that field.
    calls_.push_back("ShakeMainCamera");
}
void RecordingGame::Add(engine::GameObject& enemy) {
    // Duplicates are kept: adding the same enemy twice gives two handles.
    enemies.emplace_back(&enemy);
    calls_.push_back("Add");
}
void RecordingGame::ShowRemainingBullets(int bullets) {
    remainingBullets = bullets;
    calls_.push_back("ShowRemainingBullets");
}
void RecordingGame::SetGrenadeStock(engine::Component* ammoSystem) {
    grenadeStock = ammoSystem;
    calls_.push_back("SetGrenadeStock");
}
void RecordingGame::ShowGrenadeCounter() {
    calls_.push_back("ShowGrenadeCounter");
}

} // namespace VeloranFPSRuntime::GameContract
