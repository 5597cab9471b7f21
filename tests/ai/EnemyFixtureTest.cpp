// The enemy fixture scene, headless: the shipped soldier prefab patrols its way points while the player stands
// hidden behind a wall; the player steps out, the soldier sees it, switches to shooting, takes cover behind the low
// wall, shoots in bursts, empties its magazine and reloads, and dies from the player's rifle. The test follows it
// through its behaviours by their enable events.

#include "BehaviourTestSupport.h"

#include "ai/Behaviours/AIPatrolBehaviour.h"
#include "ai/Behaviours/AIShootingBehaviour.h"
#include "ai/Health/AICharacterHealth.h"

#include "player/Health/CharacterHealth.h"
#include "player/Health/FPHealth.h"
#include "player/PlayerTypes.h"

#include "weapons/Bullets/WeaponRayShootingSystem.h"

#include "foundation/GameContract/RecordingGame.h"
#include "foundation/Mathematics/Math.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/material/Texture2D.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"
#include "tests/support/SourceDir.h"

#include <cmath>

namespace ai_test {
namespace {

using VeloranFPSRuntime::CoreModules::Mathematics::Math;
using VeloranFPSRuntime::GameContract::RecordingGame;
using VeloranFPSRuntime::WeaponModules::WeaponRayShootingSystem;

constexpr float kFrame = 1.0f / 64.0f;

class EnemyFixtureTest : public ::testing::Test {
protected:
    EnemyFixtureTest() {
        VeloranFPSRuntime::RegisterPlayerTypes();
        VeloranFPSRuntime::RegisterAITypes();
        AI::RegisterBehaviourTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterModelTypes();
        engine::RegisterAudioTypes();
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        engine::ModelLibrary::SetAssetsFolder(kAssets);
        engine::ModelLibrary::InstallLoaders();
        engine::AnimationAssetLoader::SetAssetsFolder(kAssets.string());
        engine::AudioClip::SetAssetsFolder(kAssets);
        // As the executable: the assets folder's input actions are what the scene's receiver names.
        engine.GetService<engine::InputSystem>().LoadAsset(kAssets / "input/Player.inputactions.json");
        assets = std::make_shared<engine::AssetDatabase>(kAssets);
        auto source = std::make_shared<engine::SceneFileSource>(kAssets / "scenes/EnemyFixture.scene.json", assets);
        engine.GetSceneManager().AddScene("EnemyFixture", source);
        EXPECT_TRUE(engine.GetSceneManager().LoadSceneNow("EnemyFixture"));
        EXPECT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    }
    ~EnemyFixtureTest() override {
        engine::ModelLibrary::SetAssetsFolder({});
        engine::AudioClip::SetAssetsFolder({});
    }

    engine::GameObject* Find(const std::string& name) const { return engine::GameObject::Find(name); }

    /// Turns the player's camera to `point` and fires one round.
    void ShootAt(const engine::Vector3& point) {
        engine::Transform& eye = *camera;
        const engine::Vector3 d = point - eye.GetPosition();
        const float yaw = std::atan2(d.x, d.z) * 57.29578f;
        const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f;
        eye.SetEulerAngles({pitch, yaw, 0.0f});
        rifle->SetAttackKeyPerformed(true);
        engine.RunFrames(2);
        rifle->SetAttackKeyPerformed(false);
        engine.RunFrames(14);
    }

    const std::filesystem::path kAssets = engine::test::SourceDir() / "assets";
    engine::Engine engine{engine::EngineConfig{true, kFrame, 11}};
    std::shared_ptr<engine::AssetDatabase> assets;
    RecordingGame game;
    engine::Transform* camera = nullptr;
    WeaponRayShootingSystem* rifle = nullptr;
};

TEST_F(EnemyFixtureTest, TheSoldierPatrolsSeesThePlayerTakesCoverShootsInBurstsReloadsAndDies) {
    engine::GameObject* player = Find("Player");
    ASSERT_NE(player, nullptr);
    camera = Find("Main Camera") ? &Find("Main Camera")->GetTransform() : nullptr;
    ASSERT_NE(camera, nullptr);
    rifle = Find("Rifle")->GetComponent<WeaponRayShootingSystem>();
    auto* playerHealth = player->GetComponent<VeloranFPSRuntime::SystemModules::HealthModules::CharacterHealth>();
    engine::GameObject* prefab = assets->LoadPrefab("prefab.enemy.soldier");
    ASSERT_NE(prefab, nullptr);
    const engine::Transform& start = Find("Enemy Start")->GetTransform();
    engine::GameObject* soldier = engine::GameObject::Instantiate(*prefab, start.GetPosition(), start.GetRotation());
    const engine::Handle<engine::GameObject> alive(soldier);
    auto* controller = soldier->GetComponent<AI::NavMeshAIController>();
    auto* magazine = soldier->GetComponent<WeaponBullet>();
    auto* vision = soldier->GetComponent<AI::FixedFieldOfView>();
    ASSERT_NE(controller, nullptr);
    BehaviourLog log;
    log.Watch(*controller);
    auto* patrol = dynamic_cast<B::AIPatrolBehaviour*>(controller->TryGetBehaviour("Patrol"));
    auto* shoot = dynamic_cast<B::AIShootingBehaviour*>(controller->TryGetBehaviour("Shoot"));
    ASSERT_NE(patrol, nullptr);
    ASSERT_NE(shoot, nullptr);

    // Patrol: the player is hidden behind the tall wall while the soldier walks to way points 1, 2 and 3.
    std::vector<int> visited;
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            if (visited.empty() || visited.back() != patrol->GetCurrentIndex())
                visited.push_back(patrol->GetCurrentIndex());
            return visited.size() == 3;
        },
        64 * 30));
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
    // The walk reaches the soldier's animator through its 1-D animator.
    auto* animator = soldier->GetComponent<engine::Animator>();
    EXPECT_NEAR(animator->GetFloat("Speed"), controller->GetVelocity().Magnitude(), 1e-4f);
    EXPECT_GT(animator->GetFloat("Speed"), 1.0f);
    EXPECT_EQ(vision->GetFirstTarget(), nullptr);
    EXPECT_EQ(log.entered, (std::vector<std::string>{"Patrol"}));

    // The player steps out in front of the wall: seen once the patrol turns towards it, the soldier switches to
    // shooting.
    player->GetTransform().SetPosition({0, 1, -4});
    ASSERT_TRUE(engine.RunUntil([&] { return controller->GetActiveBehaviour() == "Shoot"; }, 64 * 20));
    EXPECT_EQ(vision->GetFirstTarget(), &player->GetTransform());

    // Bursts of 3 rounds 0.1 s apart (60 / 600 rpm), 0.8 s between bursts, from the 31 rounds it started with;
    // meanwhile, after its cover delay, it moves behind the low wall to the free point nearest to it that shields
    // it from the player.
    std::vector<double> shots;
    int last = magazine->GetBulletCount();
    AI::CoverPoint* cover = nullptr;
    bool inCover = false;
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            for (int n = magazine->GetBulletCount(); last > n && n >= 0; --last)
                shots.push_back(engine::Time::ScaledTime());
            last = magazine->GetBulletCount();
            if (AI::CoverPoint* held = shoot->GetCoverPoint()) {
                cover = held;
                inCover = inCover || Math::Distance2D(soldier->GetTransform().GetPosition(),
                                                      held->GetPoint()->GetPosition()) < 0.5f;
            }
            return controller->GetActiveBehaviour() == "Reload";
        },
        64 * 30));
    ASSERT_EQ(shots.size(), 31u);
    for (std::size_t k = 1; k < shots.size(); ++k) {
        const double wait = k % 3 == 0 ? 0.8 : 0.1;
        EXPECT_GE(shots[k] - shots[k - 1], wait - 1e-9) << k;
        EXPECT_LE(shots[k] - shots[k - 1], wait + kFrame + 1e-9) << k;
    }
    EXPECT_LT(playerHealth->GetHealth(), 500.0f);
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(inCover);
    EXPECT_FALSE(cover->IsOccupied()); // left when the soldier turned to reloading

    // Reload: the magazine is refilled in place to 12 and the soldier goes back to shooting, firing the first
    // round of it as it starts again.
    ASSERT_TRUE(engine.RunUntil([&] { return controller->GetActiveBehaviour() == "Shoot"; }, 64 * 2));
    EXPECT_EQ(log.entered, (std::vector<std::string>{"Patrol", "Shoot", "Reload", "Shoot"}));
    EXPECT_EQ(magazine->GetBulletCount(), 11);

    // The player's rifle: four rounds of 25 kill it; its object is removed 2 s later and the level counts the kill.
    auto* health = soldier->GetComponent<AI::AICharacterHealth>();
    for (int i = 0; i < 8 && health->GetHealth() > 0.0f; ++i)
        ShootAt(soldier->GetTransform().GetPosition() + engine::Vector3(0, 1.2f, 0));
    EXPECT_TRUE(health->IsDead());
    EXPECT_TRUE(controller->IsSleeping());
    ASSERT_TRUE(engine.RunUntil([&] { return !alive; }, 64 * 3));
    EXPECT_EQ(game.enemiesKilled, 1);
}

// The close-combat soldier prefab: it patrols, runs to the player once it sees it, strikes it in alternating
// blows of 35 and 20 while it stands within reach, and runs after it again when it steps away.
TEST_F(EnemyFixtureTest, TheMeleeSoldierChasesThePlayerAndStrikesItWithinReach) {
    engine::GameObject* player = Find("Player");
    ASSERT_NE(player, nullptr);
    auto* playerHealth = player->GetComponent<VeloranFPSRuntime::SystemModules::HealthModules::CharacterHealth>();
    engine::GameObject* prefab = assets->LoadPrefab("prefab.enemy.melee_soldier");
    ASSERT_NE(prefab, nullptr);
    const engine::Transform& start = Find("Enemy Start")->GetTransform();
    engine::GameObject* soldier = engine::GameObject::Instantiate(*prefab, start.GetPosition(), start.GetRotation());
    auto* controller = soldier->GetComponent<AI::NavMeshAIController>();
    ASSERT_NE(controller, nullptr);
    BehaviourLog log;
    log.Watch(*controller);
    engine.RunFrames(64 * 3);
    EXPECT_EQ(controller->GetActiveBehaviour(), "Patrol");
    EXPECT_EQ(playerHealth->GetHealth(), 500.0f);

    player->GetTransform().SetPosition({0, 1, -4});
    ASSERT_TRUE(engine.RunUntil([&] { return controller->GetActiveBehaviour() == "Melee"; }, 64 * 20));
    EXPECT_LT(Math::Distance2D(soldier->GetTransform().GetPosition(), player->GetTransform().GetPosition()), 1.7f);

    // Blows take turns through the attack list, from the one after the last used (index 0 at the start): 35, 20, 35.
    std::vector<float> blows;
    float last = playerHealth->GetHealth();
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            if (playerHealth->GetHealth() < last) blows.push_back(last - playerHealth->GetHealth());
            last = playerHealth->GetHealth();
            return blows.size() == 3;
        },
        64 * 6));
    EXPECT_EQ(blows, (std::vector<float>{35.0f, 20.0f, 35.0f}));

    // The player steps away: the soldier gives chase again.
    player->GetTransform().SetPosition({6, 1, -4});
    ASSERT_TRUE(engine.RunUntil([&] { return controller->GetActiveBehaviour() == "Follow"; }, 64 * 3));
    EXPECT_EQ(log.entered, (std::vector<std::string>{"Patrol", "Follow", "Melee", "Follow"}));
}

// A knife soldier that has seen the player once keeps measuring its distance to it: with the player hidden behind
// the tall wall, well within the chase distance, it patrols on instead of entering the chase it would leave at once,
// and it chases again when the player steps back into sight.
TEST_F(EnemyFixtureTest, TheMeleeSoldierPatrolsOnWhileThePlayerItSawIsNearButHidden) {
    engine::GameObject* player = Find("Player");
    ASSERT_NE(player, nullptr);
    engine::GameObject* prefab = assets->LoadPrefab("prefab.enemy.melee_soldier");
    ASSERT_NE(prefab, nullptr);
    const engine::Transform& start = Find("Enemy Start")->GetTransform();
    engine::GameObject* soldier = engine::GameObject::Instantiate(*prefab, start.GetPosition(), start.GetRotation());
    auto* controller = soldier->GetComponent<AI::NavMeshAIController>();
    ASSERT_NE(controller, nullptr);
    BehaviourLog log;
    log.Watch(*controller);
    const engine::Vector3 hidden = player->GetTransform().GetPosition();
    engine.RunFrames(64);
    player->GetTransform().SetPosition({0, 1, 4});
    ASSERT_TRUE(engine.RunUntil([&] { return controller->GetActiveBehaviour() == "Follow"; }, 64 * 3));

    player->GetTransform().SetPosition(hidden);
    ASSERT_TRUE(engine.RunUntil([&] { return controller->GetActiveBehaviour() == "Patrol"; }, 64 * 3));
    const std::size_t before = log.entered.size();
    engine.RunFrames(64 * 4);
    EXPECT_LT(Math::Distance2D(soldier->GetTransform().GetPosition(), hidden), 25.0f);
    EXPECT_EQ(controller->GetActiveBehaviour(), "Patrol");
    EXPECT_EQ(std::vector<std::string>(log.entered.begin() + static_cast<std::ptrdiff_t>(before), log.entered.end()),
              std::vector<std::string>{})
        << "it enters no behaviour while the player stays hidden";

    player->GetTransform().SetPosition({0, 1, 4});
    // (once its patrol turns it towards the player)
    EXPECT_TRUE(engine.RunUntil([&] { return controller->GetActiveBehaviour() == "Follow"; }, 64 * 20))
        << "it chases the player it sees again";
}

// The range's player stands in for the fixture's: both shipped enemies look for its chest, as on the range. The
// rifle soldier's rounds and the knife soldier's blows reach the player's health by their own amounts.
TEST_F(EnemyFixtureTest, TheRangePlayersChestTakesTheSoldiersRoundsAndTheKnifeSoldiersBlows) {
    Find("Player")->SetActive(false);
    // The player's crosshair names its pictures; their pixels do not matter here.
    engine::Texture2D::SetLoader([](const std::string&) { return std::make_shared<engine::Texture2D>(1, 1); });
    engine::GameObject* playerPrefab = assets->LoadPrefab("prefab.player.range");
    ASSERT_NE(playerPrefab, nullptr);
    struct Case {
        const char* enemy;
        engine::Vector3 start;
        std::vector<float> hits; // the first drops of the player's health, in order
    };
    const Case cases[] = {
        {"prefab.enemy.soldier", {0, 0, 6}, {5.0f, 5.0f, 5.0f}},
        {"prefab.enemy.melee_soldier", {0, 0, 0}, {35.0f, 20.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemy);
        engine::GameObject* player =
            engine::GameObject::Instantiate(*playerPrefab, {0, 0.05f, -4}, engine::Quaternion::Identity());
        engine.RunFrames(2);
        auto* health = player->GetComponent<VeloranFPSRuntime::FPHealth>();
        ASSERT_NE(health, nullptr);
        engine::GameObject* prefab = assets->LoadPrefab(c.enemy);
        ASSERT_NE(prefab, nullptr);
        prefab->GetComponent<AI::FixedFieldOfView>()->SetSearchTargetFormat("PlayerChest");
        engine::GameObject* enemy =
            engine::GameObject::Instantiate(*prefab, c.start, engine::Quaternion::Euler(0, 180, 0));
        std::vector<float> hits;
        float last = health->GetHealth();
        EXPECT_EQ(last, 100.0f);
        engine.RunUntil(
            [&] {
                if (health->GetHealth() < last) hits.push_back(last - health->GetHealth());
                last = health->GetHealth();
                return hits.size() == c.hits.size();
            },
            64 * 15);
        EXPECT_EQ(hits, c.hits) << "in " << enemy->GetComponent<AI::NavMeshAIController>()->GetActiveBehaviour();
        engine::GameObject::Destroy(enemy);
        engine::GameObject::Destroy(player);
        engine.RunFrames(2);
    }
    engine::Texture2D::SetLoader(nullptr);
}

// Both shipped enemies carry ragdoll bodies on their bones: kinematic while they live, limp once killed, so the body
// falls and lies on the floor until it is removed.
TEST_F(EnemyFixtureTest, AKilledEnemyGoesLimpAndLiesOnTheFloor) {
    for (const char* id : {"prefab.enemy.soldier", "prefab.enemy.melee_soldier"}) {
        SCOPED_TRACE(id);
        engine::GameObject* prefab = assets->LoadPrefab(id);
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* enemy = engine::GameObject::Instantiate(*prefab, {4, 0, 8}, engine::Quaternion::Identity());
        const engine::Handle<engine::GameObject> alive(enemy);
        engine.RunFrames(32);
        std::vector<engine::Rigidbody*> bodies;
        for (engine::Rigidbody* body : enemy->GetComponentsInChildren<engine::Rigidbody>())
            if (&body->GetGameObject() != enemy) bodies.push_back(body);
        ASSERT_EQ(bodies.size(), 11u);
        for (const engine::Rigidbody* body : bodies)
            EXPECT_TRUE(body->isKinematic) << body->GetGameObject().GetName();
        const engine::Transform* hips = enemy->GetTransform().Find("Hips");
        ASSERT_NE(hips, nullptr);
        const float standing = hips->GetPosition().y;
        EXPECT_GT(standing, 0.8f);

        enemy->GetComponent<AI::AICharacterHealth>()->TakeDamage(1000.0f);
        engine.RunFrames(64 + 32); // 1.5 s: fallen and settled, not yet removed
        ASSERT_TRUE(alive);
        for (const engine::Rigidbody* body : bodies)
            EXPECT_FALSE(body->isKinematic) << body->GetGameObject().GetName();
        EXPECT_LT(hips->GetPosition().y, 0.35f) << "was " << standing;
        EXPECT_GT(hips->GetPosition().y, 0.0f) << "on the floor, not through it";
        EXPECT_FALSE(enemy->GetComponent<engine::Animator>()->GetEnabled());
        ASSERT_TRUE(engine.RunUntil([&] { return !alive; }, 64 * 2));
    }
}

} // namespace
} // namespace ai_test
