#pragma once
// A headless level: the level types registered, a game flow whose state the test sets, the shared spawner asset
// and a level table, and a level manager built on an inactive object so its fields are set before it starts.

#include "level/LevelTypes.h"
#include "level/Objectives/ModeAllLevels.h"
#include "level/Spawning/AsyncSpawningObjects.h"
#include "level/Spawning/EnemiesContainer.h"
#include "level/Spawning/LevelManager.h"

#include "ai/Core/AIController.h"
#include "ai/Health/AICharacterHealth.h"
#include "player/Health/FPHealth.h"

#include "foundation/GameContract/GameContract.h"

#include "platform/core/Time.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "tests/platform/core/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace level_test {

using Quorvane::EnemiesContainer;
using Quorvane::LevelManager;
using Quorvane::AsyncSpawner::AsyncSpawningObjects;
using VeloranFPSRuntime::FPHealth;
using VeloranFPSRuntime::AIModules::AICharacterHealth;
using VeloranFPSRuntime::GameContract::GameContracts;
using VeloranFPSRuntime::GameContract::GameState;

/// The game manager as the toolkit sees it: a state the test sets, and the failures it was told of.
class FakeFlow : public VeloranFPSRuntime::GameContract::IGameFlow {
public:
    GameState state = GameState::GamePlay;
    int failed = 0;
    FakeFlow() { GameContracts::Register<IGameFlow>(*this); }
    ~FakeFlow() override { GameContracts::Unregister<IGameFlow>(*this); }
    void LevelFailed() override { ++failed; }
    GameState GetCurrentGameState() const override { return state; }
};

/// Where each kind of point of a test level stands.
struct LevelLayout {
    std::vector<engine::Vector3> guns, enemies, players, airDrops, barrels;
};

class LevelPlayTest : public engine::test::EngineTest {
protected:
    LevelPlayTest() {
        engine::RegisterPhysicsTypes();
        engine::RegisterRenderTypes();
        Quorvane::RegisterLevelTypes();
    }

    /// Frames of 1/60 s until `seconds` of game time have passed.
    void RunSeconds(double seconds) {
        const double end = engine::Time::ScaledTime() + seconds;
        while (engine::Time::ScaledTime() < end - 1e-9)
            engine.RunFrames(1);
    }

    /// An empty template named `name`.
    static engine::GameObject* Template(const std::string& name) { return engine::GameObject::CreateTemplate(name); }
    /// An enemy template: a real enemy health, removed 2.5 s after its death.
    static engine::GameObject* EnemyTemplate(const std::string& name) {
        engine::GameObject* t = Template(name);
        t->AddComponent<AICharacterHealth>();
        return t;
    }
    /// The player template: tagged "Player", with the player's health.
    static engine::GameObject* PlayerTemplate() {
        engine::GameObject* t = Template("Player");
        t->SetTag("Player");
        t->AddComponent<FPHealth>();
        return t;
    }

    /// Live (not template) objects whose name is `name` + " (Clone)".
    static std::vector<engine::GameObject*> Copies(const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : engine::GameObject::FindObjectsOfType<engine::Transform>(true))
            if (t->GetGameObject().GetName() == name + " (Clone)" && !t->GetGameObject().IsDestroyRequested())
                out.push_back(&t->GetGameObject());
        return out;
    }
    static std::vector<AICharacterHealth*> LiveEnemies() {
        std::vector<AICharacterHealth*> out;
        for (AICharacterHealth* h : engine::GameObject::FindObjectsOfType<AICharacterHealth>())
            if (!h->IsDead() && !h->GetGameObject().IsDestroyRequested()) out.push_back(h);
        return out;
    }

    /// A row of the level table with these counts (and the three objectives the table asks for).
    void AddRow(int enemies, int guns, int airDrops, int barrels) {
        Quorvane::Levels row;
        row.levelName = "Level " + std::to_string(table.Levels.size() + 1);
        row.TotalEnemies = enemies;
        row.totalSentryGuns = guns;
        row.totalAirDrops = airDrops;
        row.totalBarrel = barrels;
        row.totalTime = 300.0f;
        table.Levels.push_back(row);
    }

    /// A level template's manager with points at `layout`, the shared spawner and table, the templates; it is
    /// switched on (and starts) when `start` is set.
    LevelManager* MakeLevel(const LevelLayout& layout, bool start = true) {
        engine::GameObject* root = engine::GameObject::Create("Level");
        root->SetActive(false);
        auto* m = root->AddComponent<LevelManager>();
        auto point = [&](const engine::Vector3& at, const char* name) {
            engine::GameObject* p = engine::GameObject::Create(name);
            p->GetTransform().SetParent(&root->GetTransform(), false);
            p->GetTransform().SetPosition(at);
            return engine::Handle<engine::Transform>(&p->GetTransform());
        };
        for (const auto& at : layout.guns)
            m->allGunSpawnPoints.push_back({point(at, "Gun point")});
        for (const auto& at : layout.enemies)
            m->allEnemyCharacterPoints.push_back({point(at, "Enemy point")});
        for (const auto& at : layout.players)
            m->allPlayerCharacterPoints.push_back({point(at, "Player point")});
        for (const auto& at : layout.airDrops)
            m->allAirDropsPoints.push_back({point(at, "Air drop point")});
        for (const auto& at : layout.barrels)
            m->allBarrelPoints.push_back({point(at, "Barrel point")});
        m->modeAllLevels = engine::AssetRef<Quorvane::ModeAllLevels>(&table);
        m->spawningObject = engine::AssetRef<AsyncSpawningObjects>(&spawner);
        m->playerCharacter = player;
        m->SentryGun = sentry;
        m->airDrops = airDrop;
        m->barrel = barrel;
        m->enemyCharacter = {enemy};
        root->AddComponent<EnemiesContainer>();
        if (start) root->SetActive(true);
        return m;
    }

    /// `n` points in a row along +X from `from`, `step` m apart.
    static std::vector<engine::Vector3> Row(int n, engine::Vector3 from, float step) {
        std::vector<engine::Vector3> out;
        for (int i = 0; i < n; ++i)
            out.push_back(from + engine::Vector3(step * static_cast<float>(i), 0, 0));
        return out;
    }

    FakeFlow flow;
    AsyncSpawningObjects spawner;
    Quorvane::ModeAllLevels table;
    engine::GameObject* player = PlayerTemplate();
    engine::GameObject* enemy = EnemyTemplate("Soldier");
    engine::GameObject* sentry = Template("Sentry");
    engine::GameObject* airDrop = Template("Air drop");
    engine::GameObject* barrel = Template("Barrel");
};

} // namespace level_test
