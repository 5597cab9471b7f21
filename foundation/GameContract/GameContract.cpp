/*
 * Lets the toolkit call the game without testing whether a level is there. Each interface accessor
 * asks the current engine's service for the registered implementation and falls back to one shared
 * object that does nothing. IsHudShown and EnemyRemoved use the plain lookup instead wherever a
 * missing implementation must lead to a different answer.
 */
#include "foundation/GameContract/GameContract.h"

#include "platform/core/Engine.h"

namespace VeloranFPSRuntime::GameContract {

namespace {

// The stand-ins used while nothing is registered: every call does nothing, every query answers nothing.
class NullGame final : public ILevelCounters,
                       public IGameFlow,
                       public IKillCamera,
                       public IDamageIndicator,
                       public ICameraJitter,
                       public IEnemyRegistry,
                       public IHudReadouts {
public:
    void CountShots(int) override {}
    void CountHeadShot() override {}
    void CountGrenadeKill() override {}
    void EnemyKilledCounter() override {}
    void SpawnSingleEnemy() override {}
    int GetEnemyToSpawn() const override { return 0; }
    int GetEnemiesKilled() const override { return 0; }
    void SetPlayerHealth(engine::Component*) override {}
    void LevelFailed() override {}
    // None is not GamePlay, so code that tests for running play gets a no when no flow is
    // registered.
    GameState GetCurrentGameState() const override { return GameState::None; }
    void StartBulletCam() override {}
    bool IsShotRunning() const override { return false; }
    void ShowIndicator(const engine::Transform&, const engine::Vector3&) override {}
    void ShakeMainCamera() override {}
    bool IsShaking() const override { return false; }
    void Add(engine::GameObject&) override {}
    std::vector<engine::Handle<engine::GameObject>> GetAllEnemies() const override { return {}; }
    void ShowRemainingBullets(int) override {}
    void SetGrenadeStock(engine::Component*) override {}
    void ShowGrenadeCounter() override {}
};

// Stateless, so one shared instance serves every engine and thread.
NullGame& Null() {
    static NullGame null;
    return null;
}

template <class I> I& Registered() {
    I* found = GameContracts::Find<I>();
    return found ? *found : static_cast<I&>(Null());
}

} // namespace

GameContracts::GameContracts(engine::Engine&) {}

// The engine is asked each time, so a change of current engine takes effect at the next call.
GameContracts* GameContracts::Current() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetService<GameContracts>() : nullptr;
}

ILevelCounters& GameContracts::Level() {
    return Registered<ILevelCounters>();
}
IGameFlow& GameContracts::Flow() {
    return Registered<IGameFlow>();
}
IKillCamera& GameContracts::KillCamera() {
    return Registered<IKillCamera>();
}
IDamageIndicator& GameContracts::DamageIndicator() {
    return Registered<IDamageIndicator>();
}
ICameraJitter& GameContracts::CameraJitter() {
    return Registered<ICameraJitter>();
}
IEnemyRegistry& GameContracts::Enemies() {
    return Registered<IEnemyRegistry>();
}
IHudReadouts& GameContracts::Hud() {
    return Registered<IHudReadouts>();
}

bool GameContracts::IsHudShown() {
    const IGameFlow* flow = Find<IGameFlow>();
    if (flow && flow->GetCurrentGameState() != GameState::GamePlay) return false;
    const IKillCamera* killCamera = Find<IKillCamera>();
    return !killCamera || !killCamera->IsShotRunning();
}

bool GameContracts::EnemyRemoved(bool applicationQuitting) {
    ILevelCounters* level = Find<ILevelCounters>();
    if (!level) return false;
    level->EnemyKilledCounter();
    // The state is read after the kill is counted, so if that call completes the level, no
    // replacement follows. Flow() suits here, since its None without a flow also stops the
    // request.
    if (applicationQuitting || Flow().GetCurrentGameState() != GameState::GamePlay) return false;
    level->SpawnSingleEnemy();
    return true;
}

} // namespace VeloranFPSRuntime::GameContract
