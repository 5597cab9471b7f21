// A picture of the shipped sentry gun firing and a shipped barrel bursting beside it, drawn by the real window
// layer on SDL's offscreen driver, written as a PNG (see PicturePath) for a person to look at: the turret's muzzle
// flashes burn at its barrels' ends and the barrel's fireball stands over where the barrel stood, not under the
// ground.

#include "tests/platform/window/WindowFixture.h"

#include "level/Hazards/ExplosiveBarrels.h"
#include "level/Hazards/SentryGunBehaviour.h"
#include "level/LevelTypes.h"

#include "player/Health/FPHealth.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderTypes.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/PlatformTypes.h"
#include "platform/ui/UITypes.h"
#include "platform/window/ImageFiles.h"

#include <filesystem>

namespace level_test {
namespace {

using namespace engine;

/// Fire-coloured: bright, red above green above blue.
bool Fiery(Color32 c) {
    return c.r > 180 && c.g > 70 && c.r > c.g && c.g > c.b + 30;
}

class HazardEffectsPictureTest : public test::WindowTest {
protected:
    static constexpr int kW = 480, kH = 320;
    HazardEffectsPictureTest() {
        RegisterPlatformTypes();
        RegisterAnimationTypes();
        RegisterAudioTypes();
        RegisterRenderTypes();
        RegisterUITypes();
        RegisterPhysicsTypes();
        RegisterModelTypes();
        Quorvane::RegisterLevelTypes();
        ModelLibrary::SetAssetsFolder(kAssets);
        ModelLibrary::InstallLoaders();
        AnimationAssetLoader::SetAssetsFolder(kAssets.string());
        AudioClip::SetAssetsFolder(kAssets);
    }
    ~HazardEffectsPictureTest() override {
        ModelLibrary::SetAssetsFolder({});
        AnimationAssetLoader::SetAssetsFolder({});
        AudioClip::SetAssetsFolder({});
    }
    void AdjustOptions(WindowOptions& o) override {
        o.width = kW;
        o.height = kH;
    }
    static std::string PicturePath(const std::string& name) {
        const auto folder = std::filesystem::temp_directory_path() / "tessaryn-level-pictures";
        std::filesystem::create_directories(folder);
        return (folder / (name + ".png")).string();
    }
    GameObject* Place(const std::string& id, const Vector3& at) {
        GameObject* prefab = assets->LoadPrefab(id);
        EXPECT_NE(prefab, nullptr) << id;
        if (!prefab) return nullptr;
        EXPECT_TRUE(assets->ReportOf(assets->FileOf(id)).Ok()) << assets->ReportOf(assets->FileOf(id)).ToString();
        return prefab ? GameObject::Instantiate(*prefab, at, Quaternion::Identity()) : nullptr;
    }
    /// Fire-coloured pixels within `radius` pixels of where `world` shows.
    static int FieryAround(const FrameImage& f, const Camera& camera, const Vector3& world, int radius) {
        const Vector3 p = camera.WorldToScreenPoint(world);
        int n = 0;
        for (int y = static_cast<int>(p.y) - radius; y <= static_cast<int>(p.y) + radius; ++y)
            for (int x = static_cast<int>(p.x) - radius; x <= static_cast<int>(p.x) + radius; ++x)
                n += Fiery(f.At(x, y));
        return n;
    }

    const std::filesystem::path kAssets = test::SourceDir() / "assets";
    std::shared_ptr<AssetDatabase> assets = std::make_shared<AssetDatabase>(kAssets);
};

TEST_F(HazardEffectsPictureTest, TheSentryFiresAndABarrelBurstsBesideIt) {
    Camera* camera = MakeCamera({-3.0f, 1.9f, 4.0f}, {1.2f, 0.9f, 1.6f});
    MakePrimitive(PrimitiveType::Plane, Vector3::Zero(), Color(0.35f, 0.38f, 0.3f, 1.0f), "Ground");
    MakeSun({50.0f, 30.0f, 0.0f});

    // The player 8 m straight ahead of the turret's gun, in its sight.
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->GetTransform().SetPosition({0.0f, 1.0f, 8.0f});
    player->AddComponent<BoxCollider>()->size = Vector3(1.0f, 2.0f, 1.0f);
    player->AddComponent<Rigidbody>()->isKinematic = true;
    auto* health = player->AddComponent<VeloranFPSRuntime::FPHealth>();

    GameObject* sentry = Place("prefab.level.sentryGun", Vector3::Zero());
    const Vector3 barrelAt{2.6f, 0.0f, 3.0f};
    GameObject* barrel = Place("prefab.level.explosiveBarrel", barrelAt);
    ASSERT_TRUE(sentry && barrel);
    engine.RunFrames(2);

    barrel->GetComponent<Quorvane::ExplosiveBarrels>()->DeductHealth(100.0f);
    engine.RunFrames(5);
    auto* s = sentry->GetComponent<Quorvane::SentryGunBehaviour>();
    s->FindPlayer(); // in place of its 4 s wait
    engine.RunFrames(2);
    ASSERT_LT(health->health, health->maxHealth) << "the turret fired";

    const FrameImage f = Backend().ReadFrame();
    EXPECT_EQ(ImageFiles::WritePng(PicturePath("SentryFiringBarrelBursting"), f), "");
    const Vector3 muzzle = s->muzzelFlash2->GetTransform().GetPosition();
    EXPECT_GT(FieryAround(f, *camera, muzzle, 8), 5) << "a flash at the muzzle";
    EXPECT_GT(FieryAround(f, *camera, barrelAt + Vector3(0.0f, 0.6f, 0.0f), 20), 100) << "a fireball at the barrel";
    EXPECT_LT(FieryAround(f, *camera, barrelAt + Vector3(0.0f, 4.0f, 0.0f), 10), 5) << "well above it, none";
}

} // namespace
} // namespace level_test
