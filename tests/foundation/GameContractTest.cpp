// The toolkit-to-game contract: safe no-ops with nothing registered, per-engine registrations, the recording game,
// and the order of an enemy's removal (kill counted before the replacement is asked for).

#include "foundation/GameContract/GameContract.h"
#include "foundation/GameContract/RecordingGame.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/platform/core/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace VeloranFPSRuntime::GameContract;
using Calls = std::vector<std::string>;

// Adds nothing of its own; the base fixture supplies the `engine` and `log` that the tests use.
class GameContractTest : public engine::test::EngineTest {};

TEST_F(GameContractTest, WithNothingRegisteredEveryCallIsANoOpAndQueriesAnswerNothing) {
    EXPECT_FALSE(GameContracts::HasLevel());
    GameContracts::Level().CountShots(3);
    GameContracts::Level().CountHeadShot();
    GameContracts::Level().SetPlayerHealth(nullptr);
    GameContracts::Flow().LevelFailed();
    GameContracts::KillCamera().StartBulletCam();
    GameContracts::CameraJitter().ShakeMainCamera();
    GameContracts::Hud().ShowRemainingBullets(4);
    engine::GameObject* enemy = engine::GameObject::Create("Enemy");
    // With no registry of enemies behind it, the added object is not kept, so the list queried
    // below stays empty.
    GameContracts::Enemies().Add(*enemy);
    GameContracts::DamageIndicator().ShowIndicator(enemy->GetTransform(), engine::Vector3(1, 0, 0));
    EXPECT_EQ(GameContracts::Level().GetEnemyToSpawn(), 0);
    EXPECT_EQ(GameContracts::Level().GetEnemiesKilled(), 0);
    EXPECT_EQ(GameContracts::Flow().GetCurrentGameState(), GameState::None);
    EXPECT_FALSE(GameContracts::CameraJitter().IsShaking());
    EXPECT_TRUE(GameContracts::Enemies().GetAllEnemies().empty());
    // False means that no replacement was spawned.
    EXPECT_FALSE(GameContracts::EnemyRemoved(false));
    // The calls above are silent as well as harmless: not even a warning is logged.
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(GameContractTest, RegistrationsBelongToTheirEngineAndEndWithTheirImplementation) {
    {
        // Constructing the game is enough to register it, and its destruction at the end of this
        // scope takes the registrations back, which the last check of the test confirms.
        RecordingGame game;
        EXPECT_TRUE(GameContracts::HasLevel());
        GameContracts::Level().CountShots(2);
        GameContracts::Level().CountHeadShot();
        GameContracts::Hud().ShowRemainingBullets(29);
        EXPECT_EQ(game.shots, 2);
        EXPECT_EQ(game.remainingBullets, 29);
        // One list records calls made through different interfaces, here the level and the HUD,
        // which is what lets a test check their order across them.
        EXPECT_EQ(game.Calls(), (Calls{"CountShots", "CountHeadShot", "ShowRemainingBullets"}));
        {
            // A second engine made current sees none of the first engine's registrations.
            engine::Engine other{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
            ASSERT_EQ(engine::Engine::Current(), &other);
            EXPECT_FALSE(GameContracts::HasLevel());
            // Goes to the second engine, where nothing is registered, so the first game's
            // headShots is still 1 afterwards.
            GameContracts::Level().CountHeadShot();
        }
        // Destroying the second engine made the first one current again, and its registrations are
        // intact.
        ASSERT_EQ(engine::Engine::Current(), &engine);
        EXPECT_EQ(game.headShots, 1);
        // Taking back an implementation that is not the registered one changes nothing.
        RecordingGame replacement;
        // Constructing `replacement` took the registration over from `game`, so `game` is no
        // longer the registered one here.
        GameContracts::Unregister<ILevelCounters>(game);
        EXPECT_EQ(GameContracts::Find<ILevelCounters>(), &replacement);
        // Makes `game` the registered level counters again while `replacement` is still alive.
        // Locals die in reverse order, so `replacement` goes first and `game` then ends its own
        // registration.
        GameContracts::Register<ILevelCounters>(game);
    }
    EXPECT_FALSE(GameContracts::HasLevel());
}

TEST_F(GameContractTest, AnEnemysKillIsCountedBeforeItsReplacementIsAskedForOnlyDuringPlay) {
    struct Case {
        GameState state;
        bool quitting;
        Calls calls;
        bool replaced;
    };
    // Only play without quitting yields both calls, in the order listed. Quitting during play, or
    // being in Fail or Loading, still counts the kill but asks for no replacement.
    const std::vector<Case> cases = {
        {GameState::GamePlay, false, {"EnemyKilledCounter", "SpawnSingleEnemy"}, true},
        {GameState::GamePlay, true, {"EnemyKilledCounter"}, false},
        {GameState::Fail, false, {"EnemyKilledCounter"}, false},
        {GameState::Loading, false, {"EnemyKilledCounter"}, false},
    };
    for (const Case& c : cases) {
        // A new game for each case keeps the call list and the kill count from adding up, so
        // enemiesKilled is 1 in each.
        RecordingGame game;
        game.state = c.state;
        EXPECT_EQ(GameContracts::EnemyRemoved(c.quitting), c.replaced) << static_cast<int>(c.state);
        EXPECT_EQ(game.Calls(), c.calls) << static_cast<int>(c.state);
        EXPECT_EQ(game.enemiesKilled, 1);
    }
}

} // namespace
