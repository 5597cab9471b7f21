// The level manager's spawning: the sequential spawner's order and pace, the first enemies 7 s after play, the
// replacements (only in play, 7 m from the player, the last one alone), the counters the toolkit's calls reach, and
// the enemies container's slots.

#include "SpawnAndHazardTestSupport.h"

#include "player/Health/Hitbox.h"

#include "platform/math/Quaternion.h"

#include <algorithm>
#include <map>

namespace level_test {
namespace {

class SpawnTest : public LevelPlayTest {
protected:
    /// The player's copy, handed to the level as the camera control does.
    FPHealth* HandOverPlayer() {
        const auto players = Copies("Player");
        if (players.empty()) return nullptr;
        auto* health = players.front()->GetComponent<FPHealth>();
        GameContracts::Level().SetPlayerHealth(health);
        return health;
    }
    /// Kills one live enemy and waits for its removal (2.5 s and a frame).
    void KillOne() {
        auto live = LiveEnemies();
        ASSERT_FALSE(live.empty());
        live.front()->SetHealth(0.0f);
        RunSeconds(AICharacterHealth::kRemovalDelay + 0.05);
    }
    /// Runs until the first two enemies stand (about 7.5 s after the start).
    void StartEnemies() { RunSeconds(LevelManager::kEnemyStartDelay + 0.8); }
};

TEST_F(SpawnTest, ThePlayerComesFirstThenBarrelsSentryAndAirDropAndTheEnemiesSevenSecondsLater) {
    AddRow(4, 1, 1, 2);
    LevelLayout layout{
        Row(3, {0, 0, 20}, 2), Row(4, {0, 0, 30}, 3), {{1, 0, 1}}, Row(2, {-5, 0, 0}, 1), Row(3, {5, 0, 0}, 1)};
    const double start = engine::Time::ScaledTime();
    LevelManager* m = MakeLevel(layout);
    EXPECT_TRUE(Copies("Player").empty()) << "the player is placed on the scheduler's next pass, not while enabling";

    // Watch every frame for the first time each count of each kind is reached.
    std::map<std::string, std::vector<double>> seen;
    const char* kinds[] = {"Player", "Barrel", "Sentry", "Air drop", "Soldier"};
    while (engine::Time::ScaledTime() - start < 8.0) {
        engine.RunFrames(1);
        for (const char* kind : kinds)
            while (seen[kind].size() < Copies(kind).size())
                seen[kind].push_back(engine::Time::ScaledTime() - start);
    }
    ASSERT_EQ(seen["Player"].size(), 1u);
    ASSERT_EQ(seen["Barrel"].size(), 2u);
    ASSERT_EQ(seen["Sentry"].size(), 1u);
    ASSERT_EQ(seen["Air drop"].size(), 1u);
    ASSERT_EQ(seen["Soldier"].size(), 2u);
    const double frame = 1.0 / 60.0;
    const double placed = seen["Player"][0];
    EXPECT_LE(placed, 2 * frame);
    // One by one, 100 ms and a frame apart: player, barrel, barrel, sentry, air drop.
    const std::vector<double> order = {placed, seen["Barrel"][0], seen["Barrel"][1], seen["Sentry"][0],
                                       seen["Air drop"][0]};
    for (std::size_t i = 1; i < order.size(); ++i) {
        EXPECT_GE(order[i] - order[i - 1], 0.1 + frame - 1e-6) << "object " << i;
        EXPECT_LE(order[i] - order[i - 1], 0.1 + 3 * frame) << "object " << i;
    }
    // The enemies: 7 s after the player's placement, then 0.4 s, then 0.1 s and a frame apart.
    EXPECT_NEAR(seen["Soldier"][0] - placed, 7.4, 2 * frame);
    EXPECT_NEAR(seen["Soldier"][1] - seen["Soldier"][0], 0.1 + frame, 1.5 * frame);
    EXPECT_EQ(m->totalRemaningEnemies, 2);

    // Each stands at a chosen point of its kind: the player with the point's rotation, the enemies unrotated on
    // the first two chosen enemy points, registered in the container.
    EXPECT_EQ(Copies("Player")[0]->GetTransform().GetPosition(), engine::Vector3(1, 0, 1));
    ASSERT_EQ(m->selectedEnemySpawnPoints.size(), 4u);
    EXPECT_EQ(m->allEnemyCharacterPoints.size(), 0u) << "the draw takes the chosen points out of the list";
    EXPECT_EQ(m->allGunSpawnPoints.size(), 2u);
    const auto soldiers = Copies("Soldier");
    const auto container = GameContracts::Enemies().GetAllEnemies();
    ASSERT_EQ(container.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const engine::Vector3 at =
            m->selectedEnemySpawnPoints[static_cast<std::size_t>(i)].enemySpawnPoints->GetPosition();
        EXPECT_TRUE(std::any_of(soldiers.begin(), soldiers.end(),
                                [&](engine::GameObject* s) { return s->GetTransform().GetPosition() == at; }));
        EXPECT_EQ(container[static_cast<std::size_t>(i)]->GetTransform().GetRotation(), engine::Quaternion::Identity());
    }
    // The chosen points are distinct.
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = i + 1; j < 4; ++j)
            EXPECT_NE(m->selectedEnemySpawnPoints[i].enemySpawnPoints.Get(),
                      m->selectedEnemySpawnPoints[j].enemySpawnPoints.Get());
}

TEST_F(SpawnTest, TenEnemiesComeTwoAtATimeAndTheLastAloneOnceEveryOtherIsDead) {
    AddRow(10, 0, 0, 0);
    LevelManager* m = MakeLevel({{}, Row(10, {0, 0, 10}, 2), {{0, 0, 0}}, {}, {}});
    StartEnemies();
    ASSERT_NE(HandOverPlayer(), nullptr);
    ASSERT_EQ(LiveEnemies().size(), 2u);
    // The 3rd to the 9th enemies come one per death.
    for (int death = 1; death <= 7; ++death) {
        KillOne();
        EXPECT_EQ(m->enemiesKilled, death);
        EXPECT_EQ(LiveEnemies().size(), 2u) << "after death " << death;
    }
    EXPECT_EQ(m->totalRemaningEnemies, 1);
    KillOne();
    EXPECT_EQ(LiveEnemies().size(), 1u) << "after the 8th death nobody comes: the last enemy waits";
    KillOne();
    EXPECT_EQ(LiveEnemies().size(), 1u) << "after the 9th death the last enemy comes";
    EXPECT_EQ(m->totalRemaningEnemies, 0);
    EXPECT_EQ(m->GetEnemyToSpawn() - m->GetEnemiesKilled(), 1) << "the kill camera's rule sees the last enemy";
    KillOne();
    EXPECT_EQ(m->enemiesKilled, 10);
    EXPECT_TRUE(LiveEnemies().empty());
    EXPECT_EQ(Copies("Soldier").size(), 0u);
}

TEST_F(SpawnTest, TheLastEnemyNeedsTheKillCountedBeforeTheReplacementIsAskedFor) {
    AddRow(3, 0, 0, 0);
    LevelManager* m = MakeLevel({{}, Row(3, {0, 0, 10}, 2), {{0, 0, 0}}, {}, {}});
    StartEnemies();
    HandOverPlayer();
    // The first death: one left to spawn, but two enemies are still unkilled, so nobody comes.
    KillOne();
    EXPECT_EQ(LiveEnemies().size(), 1u);
    // The second death in the wrong order: the replacement is asked for before the kill is counted.
    auto live = LiveEnemies();
    m->SpawnSingleEnemy();
    m->EnemyKilledCounter();
    EXPECT_EQ(m->totalRemaningEnemies, 1) << "asked too early, the last enemy never comes";
    // In the right order it comes.
    m->SpawnSingleEnemy();
    EXPECT_EQ(m->totalRemaningEnemies, 0);
}

TEST_F(SpawnTest, OutsideGamePlayAKillIsCountedButNotReplaced) {
    AddRow(6, 0, 0, 0);
    LevelManager* m = MakeLevel({{}, Row(6, {0, 0, 10}, 2), {{0, 0, 0}}, {}, {}});
    StartEnemies();
    HandOverPlayer();
    flow.state = GameState::Pause;
    KillOne();
    EXPECT_EQ(m->enemiesKilled, 1);
    EXPECT_EQ(LiveEnemies().size(), 1u);
    EXPECT_EQ(m->totalRemaningEnemies, 4);
    flow.state = GameState::GamePlay;
    KillOne();
    EXPECT_EQ(LiveEnemies().size(), 1u) << "back in play, the next death is replaced";
    EXPECT_EQ(m->totalRemaningEnemies, 3);
}

TEST_F(SpawnTest, AReplacementStandsAtLeastSevenMetresFromThePlayer) {
    // Four points near the player and two far: the first two enemies may stand anywhere, every replacement far.
    AddRow(6, 0, 0, 0);
    LevelManager* m =
        MakeLevel({{}, {{1, 0, 0}, {0, 0, 3}, {-6.9f, 0, 0}, {0, 0, -5}, {7, 0, 0}, {0, 0, 20}}, {{0, 0, 0}}, {}, {}});
    StartEnemies();
    HandOverPlayer();
    for (int i = 0; i < 60; ++i) {
        const std::size_t before = Copies("Soldier").size();
        m->totalRemaningEnemies = 5; // keep replacements coming
        m->SpawnSingleEnemy();
        const auto soldiers = Copies("Soldier");
        ASSERT_EQ(soldiers.size(), before + 1);
        EXPECT_GE(soldiers.back()->GetTransform().GetPosition().Magnitude(), LevelManager::kMinReplacementDistance);
    }
    // Both far points are drawn.
    int atSeven = 0, atTwenty = 0;
    for (engine::GameObject* s : Copies("Soldier")) {
        const float d = s->GetTransform().GetPosition().Magnitude();
        atSeven += d == 7.0f;
        atTwenty += d == 20.0f;
    }
    EXPECT_GT(atSeven, 5);
    EXPECT_GT(atTwenty, 5);
}

TEST_F(SpawnTest, AReplacementWithoutAFarPointOrWithoutThePlayer) {
    AddRow(4, 0, 0, 0);
    LevelManager* m = MakeLevel({{}, {{1, 0, 0}, {0, 0, 2}, {-3, 0, 0}, {0, 0, -5}}, {{0, 0, 0}}, {}, {}});
    StartEnemies();
    const std::size_t before = Copies("Soldier").size();
    m->SpawnSingleEnemy();
    EXPECT_EQ(Copies("Soldier").size(), before) << "before the player's health is handed over nothing spawns";
    EXPECT_EQ(m->totalRemaningEnemies, 2);

    // No point lies 7 m away: the farthest one serves, so the level can still be completed.
    HandOverPlayer();
    m->SpawnSingleEnemy();
    const auto soldiers = Copies("Soldier");
    ASSERT_EQ(soldiers.size(), before + 1);
    EXPECT_EQ(soldiers.back()->GetTransform().GetPosition(), engine::Vector3(0, 0, -5));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "farthest"));
}

TEST_F(SpawnTest, EnemyTemplatesAreUsedInTurn) {
    AddRow(5, 0, 0, 0);
    LevelManager* m = MakeLevel({{}, Row(5, {0, 0, 10}, 2), {{0, 0, 0}}, {}, {}}, false);
    m->enemyCharacter = {EnemyTemplate("A"), EnemyTemplate("B"), EnemyTemplate("C")};
    m->GetGameObject().SetActive(true);
    StartEnemies();
    HandOverPlayer();
    m->SpawnSingleEnemy();
    m->SpawnSingleEnemy();
    // The container keeps them in spawn order.
    std::vector<std::string> names;
    for (const auto& e : GameContracts::Enemies().GetAllEnemies())
        names.push_back(e->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"A (Clone)", "B (Clone)", "C (Clone)", "A (Clone)"}));
    EXPECT_EQ(m->selectedEnemy, 1);
}

TEST_F(SpawnTest, ALevelWithoutSentryGunsAfterOneWithThemPlacesNone) {
    AddRow(2, 2, 0, 0);
    LevelManager* first = MakeLevel({Row(2, {0, 0, 20}, 2), Row(2, {0, 0, 10}, 2), {{0, 0, 0}}, {}, {}});
    RunSeconds(1.0);
    EXPECT_EQ(Copies("Sentry").size(), 2u);
    engine::Object::Destroy(&first->GetGameObject());
    for (engine::GameObject* s : Copies("Sentry"))
        engine::Object::Destroy(s);
    engine.RunFrames(1);
    EXPECT_EQ(LevelManager::Current(), nullptr) << "a destroyed manager gives its place up";

    table.Levels[0].totalSentryGuns = 0;
    LevelManager* second = MakeLevel({Row(2, {0, 0, 20}, 2), Row(2, {0, 0, 10}, 2), {{0, 0, 0}}, {}, {}});
    EXPECT_EQ(LevelManager::Current(), second);
    RunSeconds(1.0);
    EXPECT_EQ(Copies("Sentry").size(), 0u) << "the shared spawner's job was rewritten";
    EXPECT_EQ(Copies("Player").size(), 2u);
    EXPECT_EQ(spawner.GetJob(AsyncSpawningObjects::SpawnType::SentryGun)->Counter, 0);
}

TEST_F(SpawnTest, BadLevelDataIsAnErrorNamingTheFieldAndNothingSpawns) {
    struct Case {
        const char* name;
        int enemies;
        int barrels;
        bool table;
        const char* field;
    };
    const Case cases[] = {
        {"too few enemy points", 5, 0, true, "allEnemyCharacterPoints"},
        {"too few barrel points", 2, 3, true, "allBarrelPoints"},
        {"no level table", 2, 0, false, "modeAllLevels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.Levels.clear();
        AddRow(c.enemies, 0, 0, c.barrels);
        LevelManager* m = MakeLevel({{}, Row(3, {0, 0, 10}, 2), {{0, 0, 0}}, {}, Row(2, {5, 0, 0}, 1)}, false);
        if (!c.table) m->modeAllLevels.Reset();
        m->GetGameObject().SetActive(true);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.field));
        RunSeconds(8.0);
        EXPECT_TRUE(Copies("Player").empty());
        EXPECT_TRUE(Copies("Soldier").empty());
        engine::Object::Destroy(&m->GetGameObject());
        engine.RunFrames(1);
    }
}

TEST_F(SpawnTest, ASecondManagerRemovesItselfAndTheFirstKeepsTheCounters) {
    AddRow(2, 0, 0, 0);
    LevelManager* first = MakeLevel({{}, Row(2, {0, 0, 10}, 2), {{0, 0, 0}}, {}, {}});
    LevelManager* second = MakeLevel({{}, Row(2, {0, 0, 10}, 2), {{0, 0, 0}}, {}, {}});
    EXPECT_EQ(LevelManager::Current(), first);
    EXPECT_TRUE(second->GetGameObject().IsDestroyRequested());
    GameContracts::Level().CountShots(3);
    EXPECT_EQ(first->maxBulletsFired, 3);
    engine.RunFrames(2);
    EXPECT_EQ(Copies("Player").size(), 1u);
}

TEST_F(SpawnTest, TheToolkitsCallsReachTheCountersAndThePlayersHealthIsCopiedEachFrame) {
    AddRow(2, 0, 0, 0);
    LevelManager* m = MakeLevel({{}, Row(2, {0, 0, 10}, 2), {{0, 0, 0}}, {}, {}});
    engine.RunFrames(2);
    FPHealth* health = HandOverPlayer();
    ASSERT_NE(health, nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(m->GetPlayerHealth(), 100.0f);
    health->TakeDamage(30.0f);
    engine.RunFrames(1);
    EXPECT_EQ(m->playerHealth, 70.0f);

    // A head hit box on an enemy counts a head shot.
    engine::GameObject* target = engine::GameObject::Create("Target");
    auto* enemyHealth = target->AddComponent<AICharacterHealth>();
    engine::GameObject* head = engine::GameObject::Create("Head");
    head->GetTransform().SetParent(&target->GetTransform(), false);
    auto* box = head->AddComponent<VeloranFPSRuntime::SystemModules::HealthModules::Hitbox>();
    box->targetHealth = enemyHealth;
    box->IsHead = true;
    box->TakeDamage(10.0f);
    EXPECT_EQ(m->headShots, 1);
    EXPECT_EQ(m->enemiesKilled, 0) << "counted when the enemy is removed, not at its death";
    RunSeconds(AICharacterHealth::kRemovalDelay + 0.1);
    EXPECT_EQ(m->enemiesKilled, 1);
}

TEST_F(SpawnTest, TheContainerReusesTheSlotsOfDestroyedEnemies) {
    engine::GameObject* holder = engine::GameObject::Create("Container");
    auto* c = holder->AddComponent<EnemiesContainer>();
    EXPECT_EQ(GameContracts::Find<VeloranFPSRuntime::GameContract::IEnemyRegistry>(), c);
    engine::GameObject* a = engine::GameObject::Create("a");
    engine::GameObject* b = engine::GameObject::Create("b");
    engine::GameObject* d = engine::GameObject::Create("d");
    engine::GameObject* e = engine::GameObject::Create("e");
    c->Add(*a);
    c->Add(*b);
    engine::Object::Destroy(a);
    engine.RunFrames(1);
    EXPECT_EQ(c->GetAllEnemies()[0].Get(), nullptr) << "destroyed enemies read empty";
    c->Add(*d);
    c->Add(*e);
    const auto all = c->GetAllEnemies();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Get(), d);
    EXPECT_EQ(all[1].Get(), b);
    EXPECT_EQ(all[2].Get(), e);
    holder->SetActive(false);
    EXPECT_EQ(GameContracts::Find<VeloranFPSRuntime::GameContract::IEnemyRegistry>(), nullptr);
}

} // namespace
} // namespace level_test
