// The shipped sentry gun's and barrel's sounds and particle effects, played headless (silent audio back end) the
// way a level plays them: the turret wakes, turns and fires at a player standing off its aim, sparks when hit and
// blows up; a shot barrel bursts. Each explosion effect stands where its object stood and plays out before it is
// removed.

#include "level/Hazards/ExplosiveBarrels.h"
#include "level/Hazards/SentryGunBehaviour.h"
#include "level/LevelTypes.h"

#include "player/Health/FPHealth.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/PlatformTypes.h"
#include "platform/ui/UITypes.h"
#include "platform/window/ImageFiles.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/support/SourceDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace level_test {
namespace {

using Quorvane::ExplosiveBarrels;
using Quorvane::SentryGunBehaviour;
using VeloranFPSRuntime::FPHealth;

class HazardEffectsTest : public engine::test::EngineTest {
protected:
    HazardEffectsTest() {
        engine::RegisterPlatformTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterAudioTypes();
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterModelTypes();
        Quorvane::RegisterLevelTypes();
        engine::ModelLibrary::SetAssetsFolder(kAssets);
        engine::ModelLibrary::InstallLoaders();
        engine::AnimationAssetLoader::SetAssetsFolder(kAssets.string());
        engine::AudioClip::SetAssetsFolder(kAssets);
        engine::Texture2D::SetLoader(engine::ImageFiles::MakeLoader(kAssets.string()));
        assets = std::make_shared<engine::AssetDatabase>(kAssets);
    }
    ~HazardEffectsTest() override {
        engine::ModelLibrary::SetAssetsFolder({});
        engine::AnimationAssetLoader::SetAssetsFolder({});
        engine::AudioClip::SetAssetsFolder({});
        engine::Texture2D::SetLoader(nullptr);
    }

    /// A copy of the shipped prefab `id` at `at`, the prefab checked to have loaded cleanly.
    engine::GameObject* Place(const std::string& id, const engine::Vector3& at) {
        engine::GameObject* prefab = assets->LoadPrefab(id);
        EXPECT_NE(prefab, nullptr) << id;
        if (!prefab) return nullptr;
        EXPECT_TRUE(assets->ReportOf(assets->FileOf(id)).Ok()) << assets->ReportOf(assets->FileOf(id)).ToString();
        return engine::GameObject::Instantiate(*prefab, at, engine::Quaternion::Identity());
    }
    /// The player's body: tagged "Player", a box the turret's sight ray meets, full health.
    static FPHealth* Player(const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetTag("Player");
        go->GetTransform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = engine::Vector3(1.0f, 2.0f, 1.0f);
        go->AddComponent<engine::Rigidbody>()->isKinematic = true;
        return go->AddComponent<FPHealth>();
    }
    /// The file name of the clip each voice of `source` sounds (main clip and one-shots).
    std::vector<std::string> Sounding(const engine::AudioSource* source) {
        std::vector<std::string> clips;
        for (const engine::AudioSystem::Voice& v : engine.GetService<engine::AudioSystem>().Voices())
            if (v.source.Get() == source && source)
                clips.push_back(std::filesystem::path(v.clip->GetPath()).filename().string());
        return clips;
    }
    /// The live copy of `name`, or nullptr.
    static engine::GameObject* Copy(const std::string& name) {
        for (engine::Transform* t : engine::GameObject::FindObjectsOfType<engine::Transform>())
            if (t->GetGameObject().GetName() == name + " (Clone)" && !t->GetGameObject().IsDestroyRequested())
                return &t->GetGameObject();
        return nullptr;
    }
    static int Particles(const engine::GameObject& effect) {
        int n = 0;
        for (const engine::ParticleSystem* p : effect.GetComponentsInChildren<engine::ParticleSystem>())
            n += p->GetParticleCount();
        return n;
    }
    /// Checks an explosion effect just made: every one of its systems soon has particles out, they stand `height` above
    /// the ground around `at` (not EXPLOSION_DROP below it), and its rumble sounds; then that all of it has played
    /// out one frame before it is removed `lifetime` seconds after it was made.
    void ExpectExplosionPlaysOut(const std::string& name, const engine::Vector3& at, float height, float lifetime) {
        engine::GameObject* effect = Copy(name);
        ASSERT_NE(effect, nullptr) << name;
        engine.RunFrames(3); // the smoke follows the flash by a few hundredths of a second
        const auto systems = effect->GetComponentsInChildren<engine::ParticleSystem>();
        ASSERT_EQ(systems.size(), 4u) << "flash, fireball, smoke, sparks";
        for (const engine::ParticleSystem* p : systems) {
            EXPECT_GT(p->GetParticleCount(), 0) << p->GetGameObject().GetName();
            EXPECT_NEAR(p->GetTransform().GetPosition().y, at.y + height, 1e-3f) << p->GetGameObject().GetName();
        }
        const auto* rumble = effect->GetComponent<engine::AudioSource>();
        EXPECT_EQ(Sounding(rumble), std::vector<std::string>{"blast_rumble.wav"});
        engine.RunFrames(static_cast<int>(lifetime * 60.0f) - 5);
        ASSERT_EQ(Copy(name), effect) << "still there a frame before its removal";
        EXPECT_EQ(Particles(*effect), 0) << "every particle died before the effect is removed";
        EXPECT_FALSE(rumble->IsPlaying()) << "the rumble ended before the effect is removed";
        engine.RunFrames(3);
        EXPECT_EQ(Copy(name), nullptr);
    }

    const std::filesystem::path kAssets = engine::test::SourceDir() / "assets";
    std::shared_ptr<engine::AssetDatabase> assets;
};

TEST_F(HazardEffectsTest, TheSentryWakesTurnsFiresSparksAndBlowsUpWithItsSoundsAndEffects) {
    // The player 8.5 m off, 45 degrees to the right of where the turret's gun points at first (+Z).
    FPHealth* player = Player({6.0f, 1.0f, 6.0f});
    engine::GameObject* root = Place("prefab.level.sentryGun", engine::Vector3::Zero());
    ASSERT_NE(root, nullptr);
    SentryGunBehaviour* s = root->GetComponent<SentryGunBehaviour>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->firingSound && s->wakeSound && s->turnSound && s->hitSparks && s->muzzelFlash1 && s->muzzelFlash2 &&
                s->BulletTracer1 && s->BulletTracer2 && s->ExplosionSound && s->Explosion);
    EXPECT_TRUE(s->turnSound->loop);

    engine.RunFrames(4 * 60 - 5);
    EXPECT_TRUE(Sounding(s->wakeSound.Get()).empty()) << "dormant for its first 4 s";
    engine.RunFrames(7);
    EXPECT_EQ(Sounding(s->wakeSound.Get()), std::vector<std::string>{"sentry_wake.wav"});
    EXPECT_EQ(Sounding(s->turnSound.Get()), std::vector<std::string>{"sentry_turn_loop.wav"}) << "turning to aim";

    // The first shot: the player is hit, both flashes and tracers fly and the shot sounds.
    int frames = 0;
    while (player->health >= player->maxHealth && frames++ < 3 * 60)
        engine.RunFrames(1);
    ASSERT_LT(player->health, player->maxHealth) << "the turret turned to the player and fired";
    for (const engine::ParticleSystem* p :
         {s->muzzelFlash1.Get(), s->muzzelFlash2.Get(), s->BulletTracer1.Get(), s->BulletTracer2.Get()})
        EXPECT_GT(p->GetParticleCount(), 0) << p->GetGameObject().GetName();
    EXPECT_EQ(Sounding(s->firingSound.Get()), std::vector<std::string>{"sentry_shot.wav"});
    // Aimed, the gun rests: its turning sound stops while it goes on firing.
    engine.RunFrames(90);
    EXPECT_TRUE(Sounding(s->turnSound.Get()).empty());
    EXPECT_TRUE(Sounding(s->wakeSound.Get()).empty()) << "the wake sound is played once";
    EXPECT_LT(player->health, player->maxHealth - 60.0f) << "still firing every 0.5 s";

    s->DeductHealth(10.0f);
    engine.RunFrames(1);
    EXPECT_GT(s->hitSparks->GetParticleCount(), 0);

    s->DeductHealth(90.0f);
    EXPECT_EQ(Sounding(s->firingSound.Get()).back(), "sentry_destroyed.wav");
    ExpectExplosionPlaysOut("Sentry Explosion", root->GetTransform().GetPosition(), 1.15f,
                            SentryGunBehaviour::kExplosionSeconds);
}

TEST_F(HazardEffectsTest, AShotBarrelBurstsWithItsSoundAndAnExplosionStandingWhereItStood) {
    engine::GameObject* root = Place("prefab.level.explosiveBarrel", {3.0f, 0.0f, 4.0f});
    ASSERT_NE(root, nullptr);
    ExplosiveBarrels* barrel = root->GetComponent<ExplosiveBarrels>();
    ASSERT_NE(barrel, nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(Copy("Barrel Explosion"), nullptr);
    barrel->DeductHealth(100.0f);
    EXPECT_EQ(Sounding(barrel->explosionSound.Get()), std::vector<std::string>{"barrel_blast.wav"});
    ExpectExplosionPlaysOut("Barrel Explosion", {3.0f, 0.0f, 4.0f}, 0.6f, ExplosiveBarrels::kExplosionSeconds);
}

} // namespace
} // namespace level_test
