// An enemy's death and removal: the behaviour stops at once, the object goes 2 s later, and only then, and only
// for a real death, is the kill counted before the replacement is asked for. A revive in time keeps the enemy.

#include "tests/ai/AITestSupport.h"

#include "ai/Core/NavMeshAIController.h"
#include "ai/Health/AICharacterHealth.h"
#include "ai/Maps/CoverMap.h"

#include "foundation/Extensions/IDamageable.h"
#include "foundation/GameContract/ToolkitLinks.h"

#include <gtest/gtest.h>

namespace ai_test {
namespace {

using VeloranFPSRuntime::AIModules::AICharacterHealth;
using VeloranFPSRuntime::AIModules::CoverMap;
using VeloranFPSRuntime::AIModules::CoverPoint;
using VeloranFPSRuntime::AIModules::NavMeshAIController;
using VeloranFPSRuntime::GameContract::GameState;
using Lines = std::vector<std::string>;

// Each test deals damage to an enemy, runs a chosen number of frames and compares three records:
// the journal of behaviour calls, the recording game's ordered call list and the static kill
// total. Damage reaches the health component, which puts the controller to rest at once and leaves
// the object in the world for a while, so the frame counts are picked to stop just before or just
// after the 2 s mark. The fixture adds every component while the object is inactive and then
// activates it. The raw pointers are of no use once the object is gone, so removal is read through
// the handle.
class EnemyRemovalTest : public AITest {
protected:
    EnemyRemovalTest() {
        AddJournal(*controller, "Fight");
        controller->SetStartBehaviour("Fight");
        controller->GetGameObject().SetActive(true);
        // This frame leaves one "Fight:update" in the journal, which is the single update the
        // death test expects later.
        engine.RunFrames(1);
    }
    int totalKills() const { return Quorvane::GamePlayDataManager::totalKills; }
    /// Frames at 60 per second.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f); }

    // The order of these members matters: the health and the handle are both made from the
    // controller's object, and all three exist before the constructor body runs.
    NavMeshAIController* controller = MakeInactive<NavMeshAIController>();
    AICharacterHealth* health = controller->GetGameObject().AddComponent<AICharacterHealth>();
    engine::Handle<engine::GameObject> enemy{&controller->GetGameObject()};
};

TEST_F(EnemyRemovalTest, IsFoundAsAnEnemyAndAsSomethingToDamage) {
    using VeloranFPSRuntime::SystemModules::HealthModules::IDamageable;
    EXPECT_EQ(enemy->GetComponent<VeloranFPSRuntime::GameContract::IEnemyHealth>(), health);
    IDamageable* damageable = enemy->GetComponent<IDamageable>();
    ASSERT_NE(damageable, nullptr);
    damageable->TakeDamage(30.0f);
    // The damage given through the interface arrives in the component: 100 - 30 = 70.
    EXPECT_EQ(health->GetHealth(), 70.0f);
}

TEST_F(EnemyRemovalTest, ADeathStopsAtOnceAndCountsTheKillBeforeTheReplacementOnRemoval) {
    health->TakeDamage(100.0f);
    EXPECT_TRUE(health->IsDead());
    EXPECT_TRUE(controller->IsSleeping());
    // 114 frames, 1.9 s, end just short of the removal; the 12 frames run further down bring the
    // total to 2.1 s.
    engine.RunFrames(Frames(1.9f));
    EXPECT_EQ(journal.With("Fight:update").size(), 1u) << "no behaviour step after the death";
    EXPECT_EQ(journal.lines.back(), "Fight:disable");
    EXPECT_TRUE(enemy.Get());
    EXPECT_TRUE(game.Calls().empty()) << "nothing is counted while the body lies";

    engine.RunFrames(Frames(0.2f));
    EXPECT_FALSE(enemy.Get());
    EXPECT_EQ(game.Calls(), (Lines{"EnemyKilledCounter", "SpawnSingleEnemy"}));
    EXPECT_EQ(totalKills(), 1);
}

TEST_F(EnemyRemovalTest, OnlyARealDeathInPlayAsksForAReplacement) {
    struct Case {
        const char* what;
        bool dies;
        GameState state;
        bool quitting;
        Lines calls;
        int kills;
    };
    // The counter call needs a death and nothing more. The kill total and the replacement also
    // need the game to be in play and not quitting, so a death while paused gives one call and a
    // total of 0.
    const Case cases[] = {
        {"killed in play", true, GameState::GamePlay, false, {"EnemyKilledCounter", "SpawnSingleEnemy"}, 1},
        {"killed while paused", true, GameState::Pause, false, {"EnemyKilledCounter"}, 0},
        {"killed as the game quits", true, GameState::GamePlay, true, {"EnemyKilledCounter"}, 0},
        {"alive when the level unloads", false, GameState::GamePlay, false, {}, 0},
        {"alive as the game quits", false, GameState::Loading, true, {}, 0},
    };
    for (const Case& k : cases) {
        auto* c = MakeInactive<NavMeshAIController>();
        auto* h = c->GetGameObject().AddComponent<AICharacterHealth>();
        c->GetGameObject().SetActive(true);
        engine.RunFrames(1);
        game.state = k.state;
        // The recording game gathers calls across all rows, so each row compares just the part
        // added after this mark.
        const std::size_t before = game.Calls().size();
        Quorvane::GamePlayDataManager::totalKills = 0;
        if (k.dies) h->TakeDamage(200.0f);
        if (k.quitting) h->OnApplicationQuit();
        engine::Object::Destroy(&c->GetGameObject()); // the level's unloading, or the death's removal earlier
        // 150 frames go past the 2 s delay, so a removal timer that outlived the destroyed object
        // would show up as extra calls.
        engine.RunFrames(Frames(2.5f));
        EXPECT_EQ(Lines(game.Calls().begin() + static_cast<std::ptrdiff_t>(before), game.Calls().end()), k.calls)
            << k.what;
        EXPECT_EQ(totalKills(), k.kills) << k.what;
    }
}

TEST_F(EnemyRemovalTest, WithoutALevelNothingIsCounted) {
    VeloranFPSRuntime::GameContract::GameContracts::Unregister<VeloranFPSRuntime::GameContract::ILevelCounters>(game);
    health->TakeDamage(100.0f);
    // The removal does not depend on the counters: the body still goes, while even the static
    // total stays at 0.
    engine.RunFrames(Frames(2.5f));
    EXPECT_FALSE(enemy.Get());
    EXPECT_TRUE(game.Calls().empty());
    EXPECT_EQ(totalKills(), 0);
}

TEST_F(EnemyRemovalTest, ARevivedEnemyIsNotRemoved) {
    health->TakeDamage(100.0f);
    engine.RunFrames(Frames(1.0f));
    health->ApplyHealth(50.0f);
    EXPECT_FALSE(health->IsDead());
    EXPECT_FALSE(controller->IsSleeping());
    // Three more seconds pass the moment at which the first death's removal was due, so a removal
    // that was not cancelled would empty the handle here.
    engine.RunFrames(Frames(3.0f));
    ASSERT_TRUE(enemy.Get()) << "neither the controller's nor the health's removal runs";
    EXPECT_GT(journal.With("Fight:update").size(), 100u) << "its behaviour runs again";
    EXPECT_TRUE(game.Calls().empty());

    health->TakeDamage(100.0f); // a second death removes it as usual
    // Frames drops fractions, so this is 125 or 126 frames, either of them past the 120 that make
    // 2 s.
    engine.RunFrames(Frames(2.1f));
    EXPECT_FALSE(enemy.Get());
    EXPECT_EQ(game.Calls(), (Lines{"EnemyKilledCounter", "SpawnSingleEnemy"}));
}

TEST_F(EnemyRemovalTest, ADeadEnemyFreesItsCoverAtOnce) {
    auto* map = engine::GameObject::Create("Cover")->AddComponent<CoverMap>();
    CoverPoint point;
    point.SetPoint(&engine::GameObject::Create("Spot")->GetTransform());
    // The point is taken before push_back copies it, so the map's own entry, which the assertion
    // reads, starts out held by the enemy.
    point.Occupy(*enemy);
    map->coverPoints.push_back(point);
    // No frame runs after this call: the point has to be freed within the damage call itself.
    health->TakeDamage(100.0f);
    EXPECT_FALSE(map->coverPoints[0].IsOccupied()) << "free while the body still lies there";
}

} // namespace
} // namespace ai_test
