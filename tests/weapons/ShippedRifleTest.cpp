// The shipped rifle prefab (its model, magazine, hitscan gun, bullet item and dry-fire click) loads without an
// error, fires a held trigger at its rate into a target, and clicks once when its magazine is empty.

#include "WeaponsTestSupport.h"

#include "weapons/Bullets/WeaponRayShootingSystem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelTypes.h"
#include "platform/serialization/AssetDatabase.h"
#include "tests/support/SourceDir.h"

namespace weapons_test {
namespace {

using VeloranFPSRuntime::GameContract::RecordingGame;
using VeloranFPSRuntime::WeaponModules::WeaponRayShootingSystem;

// Loads the rifle prefab from the real assets folder, hangs a copy on a tagged main camera that
// carries a fake holder, and drives it through its trigger. The fixture points the audio and model
// libraries at that folder before the load. Shots are then read from the recording game, the
// target's damage list and the gun's ammo count, which must agree.
class ShippedRifleTest : public WeaponsTest {
protected:
    ShippedRifleTest() {
        engine::RegisterModelTypes();
        engine::RegisterAudioTypes();
        engine::AudioClip::SetAssetsFolder(kAssets);
        engine::ModelLibrary::SetAssetsFolder(kAssets);
    }
    ~ShippedRifleTest() override {
        // These folders are static settings that outlive the fixture, so they are cleared for the
        // tests that follow.
        engine::AudioClip::SetAssetsFolder({});
        engine::ModelLibrary::SetAssetsFolder({});
    }
    // Declared before the database, which is built from it: members initialise in declaration
    // order.
    const std::filesystem::path kAssets = engine::test::SourceDir() / "assets";
    std::shared_ptr<engine::AssetDatabase> assets = std::make_shared<engine::AssetDatabase>(kAssets);
    RecordingGame game;
};

TEST_F(ShippedRifleTest, TheShippedRifleFiresAtItsRateAndClicksWhenEmpty) {
    engine::GameObject* templ = assets->LoadPrefab("prefab.rifle");
    ASSERT_NE(templ, nullptr);
    // The streamed message is evaluated only on failure, so an empty log is not indexed.
    ASSERT_EQ(log.Count(), 0u) << log.Entries()[0].message;
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag(std::string(engine::Camera::kMainCameraTag));
    eye->AddComponent<engine::Camera>();
    eye->AddComponent<FakeHolder>();
    engine::GameObject* rifle = engine::GameObject::Instantiate(*templ, &eye->GetTransform());
    auto* gun = rifle->GetComponent<WeaponRayShootingSystem>();
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->GetBulletItem(), nullptr);
    ASSERT_EQ(gun->dryFireSounds.clips.size(), 1u);
    ASSERT_NE(gun->dryFireSounds.clips[0], nullptr);
    engine::GameObject* target = MakeTarget("Target", engine::Vector3(0.0f, 0.0f, 20.0f), engine::Vector3(4, 4, 1));
    engine.RunFrames(1);

    gun->SetAttackKeyPerformed(true);
    engine.RunFrames(7 * 30 + 10); // 700 rounds a minute: a shot every 7 frames
    EXPECT_EQ(game.shots, 30);
    EXPECT_EQ(target->GetComponent<FakeHealth>()->taken.size(), 30u);
    EXPECT_EQ(gun->GetAmmoSystem()->ammoCount, 0);
    int clicks = 0;
    // Subscribed once the magazine is empty, so it counts the second pull alone; ten frames with
    // the key down must give one click.
    gun->OnDryFireCallback.Add([&] { ++clicks; });
    gun->SetAttackKeyPerformed(true);
    engine.RunFrames(10);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace weapons_test
