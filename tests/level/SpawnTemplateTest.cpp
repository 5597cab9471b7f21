// The shipped level templates and level objects: every template holds points enough for every row of the shipped
// level table, and a template instantiated headless places the range player, the barrels and the air drop of the
// first level, hands the player's health to the level, and starts the soldiers 7 s later.

#include "level/Hazards/AirDropCollector.h"
#include "level/Hazards/ExplosiveBarrels.h"
#include "level/Hazards/SentryGunBehaviour.h"
#include "level/LevelTypes.h"
#include "level/Objectives/ModeAllLevels.h"
#include "level/Spawning/LevelManager.h"

#include "ai/Core/AIController.h"
#include "ai/Health/AICharacterHealth.h"
#include "player/Health/FPHealth.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/input/InputSystem.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/PlatformTypes.h"
#include "platform/ui/UITypes.h"
#include "platform/window/ImageFiles.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/support/SourceDir.h"

#include <string>

namespace level_test {
namespace {

using Quorvane::LevelManager;

// Runs against the real asset folder instead of building levels in code, so a failure here can
// come from the shipped data as well as from the level code.
class SpawnTemplateTest : public engine::test::EngineTest {
protected:
    // The types are registered and the loaders installed before a prefab is loaded, because
    // loading turns the data into these components and follows references to models, sounds and
    // textures.
    SpawnTemplateTest() {
        engine::RegisterPlatformTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterAudioTypes();
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterNavigationTypes();
        engine::RegisterModelTypes();
        Quorvane::RegisterLevelTypes();
        engine::ModelLibrary::SetAssetsFolder(kAssets);
        engine::ModelLibrary::InstallLoaders();
        engine::AnimationAssetLoader::SetAssetsFolder(kAssets.string());
        engine::AudioClip::SetAssetsFolder(kAssets);
        engine::Texture2D::SetLoader(engine::ImageFiles::MakeLoader(kAssets.string())); // the effects' particles
        engine.GetService<engine::InputSystem>().LoadAsset(kAssets / "input/Player.inputactions.json");
        assets = std::make_shared<engine::AssetDatabase>(kAssets);
    }
    // These folders and the texture loader are static settings that outlive the fixture, so they
    // are cleared to keep the shipped assets out of tests that run later in the same process.
    ~SpawnTemplateTest() override {
        engine::ModelLibrary::SetAssetsFolder({});
        engine::AudioClip::SetAssetsFolder({});
        engine::Texture2D::SetLoader(nullptr);
    }
    /// The prefab `id`, checked to have loaded without a problem.
    engine::GameObject* Prefab(const std::string& id) {
        engine::GameObject* prefab = assets->LoadPrefab(id);
        // EXPECT is used because the ASSERT macros need a function returning void. A caller that
        // goes on to use the result has to check for null itself.
        EXPECT_NE(prefab, nullptr) << id;
        if (prefab) {
            // A prefab can be returned and still have problems in its load report, so a non-null
            // pointer is not taken as proof. The report's text is printed on failure.
            EXPECT_TRUE(assets->ReportOf(assets->FileOf(id)).Ok()) << assets->ReportOf(assets->FileOf(id)).ToString();
        }
        return prefab;
    }
    // Counts by exact name, so instantiated copies need the " (Clone)" suffix. Objects already
    // marked for destruction are left out, as they can still be found until the engine removes
    // them.
    static std::size_t Live(const std::string& name) {
        std::size_t n = 0;
        for (engine::Transform* t : engine::GameObject::FindObjectsOfType<engine::Transform>())
            n += t->GetGameObject().GetName() == name && !t->GetGameObject().IsDestroyRequested();
        return n;
    }

    // Initialised before the constructor body runs, which is where the folder is first used.
    const std::filesystem::path kAssets = engine::test::SourceDir() / "assets";
    std::shared_ptr<engine::AssetDatabase> assets;
};

TEST_F(SpawnTemplateTest, EveryTemplateHoldsPointsEnoughForEveryShippedLevel) {
    const engine::AssetRef<Quorvane::ModeAllLevels> table =
        assets->Load<Quorvane::ModeAllLevels>("level.modeAllLevels");
    ASSERT_TRUE(table);
    // The outer loop takes each template and the inner one each table row, so any template can
    // serve any level without running out of points.
    for (int n = 1; n <= 9; ++n) { // three layouts at each of three difficulty tiers
        SCOPED_TRACE("template " + std::to_string(n));
        engine::GameObject* prefab = Prefab("prefab.level.template." + std::to_string(n));
        ASSERT_NE(prefab, nullptr);
        const LevelManager* m = prefab->GetComponent<LevelManager>();
        ASSERT_NE(m, nullptr);
        // Compares addresses, not contents: the template must refer to the same table object that
        // was loaded above, so the rows checked below are the ones its manager will read.
        EXPECT_EQ(m->modeAllLevels.Get(), table.Get());
        EXPECT_TRUE(m->spawningObject && m->playerCharacter && m->SentryGun && m->airDrops && m->barrel);
        ASSERT_EQ(m->enemyCharacter.size(), 3u);
        for (const auto& e : m->enemyCharacter)
            EXPECT_NE(e.Get(), nullptr);
        for (const Quorvane::Levels& row : table->Levels) {
            // A chosen point is taken out of the list, so each spawn of a kind needs its own
            // point. With 3 points for 5 enemies the manager logs an error and spawns nothing. The
            // cast turns a negative count into a huge number, which fails here too.
            EXPECT_GE(m->allEnemyCharacterPoints.size(), static_cast<std::size_t>(row.TotalEnemies)) << row.levelName;
            EXPECT_GE(m->allGunSpawnPoints.size(), static_cast<std::size_t>(row.totalSentryGuns)) << row.levelName;
            EXPECT_GE(m->allAirDropsPoints.size(), static_cast<std::size_t>(row.totalAirDrops)) << row.levelName;
            EXPECT_GE(m->allBarrelPoints.size(), static_cast<std::size_t>(row.totalBarrel)) << row.levelName;
        }
        // A large enough list can still hold empty references, which the size checks above would
        // not notice.
        for (const auto& p : m->allEnemyCharacterPoints)
            EXPECT_NE(p.enemySpawnPoints.Get(), nullptr);
    }
}

// Checks references and amounts that are set in the prefab data, where a lost link compiles and
// loads but leaves the object without its gun, health bar or collider.
TEST_F(SpawnTemplateTest, TheLevelObjectsPrefabsAreWired) {
    engine::GameObject* sentryPrefab = Prefab("prefab.level.sentryGun");
    ASSERT_NE(sentryPrefab, nullptr);
    const auto* sentry = sentryPrefab->GetComponent<Quorvane::SentryGunBehaviour>();
    ASSERT_NE(sentry, nullptr);
    EXPECT_TRUE(sentry->gun && sentry->FirPoint && sentry->SentaryHealth && sentry->SentaryHealthBar);
    const auto* barrel = Prefab("prefab.level.explosiveBarrel")->GetComponent<Quorvane::ExplosiveBarrels>();
    ASSERT_NE(barrel, nullptr);
    // A zero radius would leave the explosion with nothing in reach.
    EXPECT_GT(barrel->coverageRadius, 0.0f);
    const auto* drop = Prefab("prefab.level.airDrop")->GetComponent<Quorvane::AirDropCollector>();
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(drop->airDropCollider && drop->airDropMeshRenderer);
    EXPECT_GT(drop->adrenalineShotRewardAmount, 0);
}

TEST_F(SpawnTemplateTest, TheFirstLevelPlacesThePlayerBarrelsAndAnAirDropAndTheSoldiersFollow) {
    engine::GameObject* prefab = Prefab("prefab.level.template.1");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* level =
        engine::GameObject::Instantiate(*prefab, engine::Vector3::Zero(), engine::Quaternion::Identity());
    LevelManager* m = level->GetComponent<LevelManager>();
    // Holds before any frame has run: the manager claims the current place while the template is
    // being instantiated.
    ASSERT_EQ(LevelManager::Current(), m);
    // Sixty frames are one second. The player, two barrels and the air drop come one at a time, a
    // little over 0.1 s apart, so they need roughly 0.4 s, and the soldiers are still far off.
    engine.RunFrames(60);
    EXPECT_EQ(Live("Player (Clone)"), 1u);
    EXPECT_EQ(Live("Explosive Barrel (Clone)"), 2u);
    EXPECT_EQ(Live("Air Drop (Clone)"), 1u);
    EXPECT_EQ(Live("Sentry Gun (Clone)"), 0u) << "the first level has none";
    EXPECT_NE(m->fpHealth.Get(), nullptr) << "the range player's camera control hands its health over";
    // Brings the total to 8 s. The first soldier is due about 7.4 s after the player is placed and
    // the second about 0.1 s later, so both stand by now.
    engine.RunFrames(7 * 60);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<VeloranFPSRuntime::AIModules::AICharacterHealth>().size(), 2u);
    // The remaining count drops as soldiers are spawned, not as they are killed, so the opening
    // pair lowers it by two while both are alive.
    EXPECT_EQ(m->totalRemaningEnemies, m->enemyToSpawn - 2);
}

} // namespace
} // namespace level_test
