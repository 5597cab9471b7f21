// Footsteps and surfaces: the terrain cache and the dominant layer under a point of a moved terrain, the surface
// lookup (terrain texture or collider material), the clip order of each fetch type, animation-event weights, the
// interval routine's bands, and the impact sounds' bands.

#include "player/Footsteps/FootstepSoundSystem.h"
#include "player/Footsteps/PhysicsCollisionSound.h"
#include "player/Footsteps/TerrainManager.h"

#include "BodyTestSupport.h"
#include "PlayerTestSupport.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/terrain/Terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using player_test::ScriptedController;
namespace SM = VeloranFPSRuntime::SystemModules;
using Clip = SM::FootstepSoundStorage::Clip;

// 44100 samples at 44100 Hz make one second of mono sound. Tests tell clips apart by pointer; the
// name is only a label.
Clip MakeClip(const std::string& name) {
    return engine::AudioClip::Create(name, 44100, 1, 44100);
}

// Builds painted terrains and reports which one-shots are new on a source. The fixture owns the
// layers and terrain data, since the terrains only refer to them, and it remembers the voices
// already reported so that each sound is counted once.
class FootstepTest : public player_test::PlayerTest {
protected:
    FootstepTest() {
        ScriptedController::RegisterType();
        // The names only set how many layers there are and in which order; they are not stored.
        // Tests use the index: 0 is grass, 1 dirt, 2 rock.
        for (const char* name : {"grass", "dirt", "rock"}) {
            auto layer = std::make_unique<engine::TerrainLayer>();
            // Each layer gets a texture object of its own, because the tests and the sound mapping
            // identify a surface by its texture.
            layer->diffuseTexture = std::make_shared<engine::Texture2D>(2, 2);
            layers.push_back(std::move(layer));
            (void)name;
        }
    }

    /// A 64 x 64 m flat terrain with its corner at `corner`, tagged "Terrain", painted 4 x 4 samples of three layers
    /// by `weights(x, z)`.
    template <class Weights> engine::Terrain* MakeTerrain(const std::string& name, Vector3 corner, Weights weights) {
        auto data = std::make_unique<engine::TerrainData>();
        for (const auto& l : layers)
            data->terrainLayers.emplace_back(l.get());
        engine::Alphamap map{4, 4, 3, {}};
        // The weights go in with z outermost, then x, then layer, so a weight sits at (z * 4 + x)
        // * 3 + layer. Layer 1 of sample (1, 2) is number (2 * 4 + 1) * 3 + 1 = 28 of the 48.
        // Swapping the loops would mirror the painting across the diagonal.
        for (int z = 0; z < 4; ++z)
            for (int x = 0; x < 4; ++x)
                for (float w : weights(x, z))
                    map.weights.push_back(w);
        EXPECT_TRUE(data->SetAlphamaps(map));
        GameObject* go = GameObject::Create(name);
        // Stays inactive until tag, position, collider and data are set, so nothing that runs on
        // activation meets a half-built terrain.
        go->SetActive(false);
        go->SetTag("Terrain");
        go->GetTransform().SetPosition(corner);
        go->AddComponent<engine::TerrainCollider>();
        auto* terrain = go->AddComponent<engine::Terrain>();
        terrain->terrainData = engine::AssetRef<engine::TerrainData>(data.get());
        go->SetActive(true);
        // The terrain already refers to this data by raw pointer. Moving the unique_ptr changes
        // the owner but not the address, so the reference stays valid.
        datas.push_back(std::move(data));
        return terrain;
    }

    /// The one-shots started on `source` since the last call.
    int NewSounds(const engine::AudioSource& source) {
        int n = 0;
        // The insert stands last in the condition, so an id is recorded only when the voice is a
        // one-shot of this source. Put earlier, it would mark another source's sounds as seen and
        // hide them from a later call.
        for (const auto& v : engine::AudioSystem::Current().Voices())
            if (v.source.Get() == &source && v.oneShot && seen.insert(v.id).second) ++n;
        return n;
    }
    /// The clips of one-shots started on `source` since the last call, in order.
    std::vector<const engine::AudioClip*> NewClips(const engine::AudioSource& source) {
        std::vector<const engine::AudioClip*> out;
        // Uses the same seen set as NewSounds: a sound counted there is not returned here, and the
        // other way round.
        for (const auto& v : engine::AudioSystem::Current().Voices())
            if (v.source.Get() == &source && v.oneShot && seen.insert(v.id).second) out.push_back(v.clip.get());
        return out;
    }

    std::vector<std::unique_ptr<engine::TerrainLayer>> layers;
    // Declared after the layers and so destroyed before them, because the terrain data refers to
    // the layers.
    std::vector<std::unique_ptr<engine::TerrainData>> datas;
    std::set<engine::AudioSystem::VoiceId> seen;
};

TEST_F(FootstepTest, TheManagerCachesTheActiveTerrainsButTheExcludedOnes) {
    const auto plain = [](int, int) { return std::vector<float>{1.0f, 0.0f, 0.0f}; };
    MakeTerrain("Hills", {0, 0, 0}, plain);
    MakeTerrain("Backdrop", {100, 0, 0}, plain);
    GameObject* holder = GameObject::Create("Terrains");
    // The exclusion list has to be in place before activation, which is when the manager builds
    // its cache; until then the length is 0.
    holder->SetActive(false);
    auto* manager = holder->AddComponent<SM::TerrainManager>();
    EXPECT_EQ(manager->GetTerrainTextureDetectorsLength(), 0) << "not built before it is created";
    // The lower-case "hills" is there to miss: it must not exclude "Hills".
    manager->excludingTerrains = {"Backdrop", "hills"};
    holder->SetActive(true);
    ASSERT_EQ(manager->GetTerrainTextureDetectorsLength(), 1) << "names compare whole and case-sensitively";
    EXPECT_EQ(manager->GetTerrainTextureDetector(0).GetTerrain()->GetGameObject().GetName(), "Hills");
    EXPECT_EQ(manager->GetTerrainTextureDetector(0).GetNumTextures(), 3);
    // Null excludes nothing, so both terrains are found. The result is 2 and not 3, which shows
    // that a second call replaces the cache instead of adding to it.
    manager->CacheAllTerrains(nullptr);
    EXPECT_EQ(manager->GetTerrainTextureDetectorsLength(), 2);
}

// The terrain is 64 m wide with 4 samples, so a point maps to (point - corner) / 16 on each axis,
// held within 0 to 3. The corner is off the origin to show that it is subtracted, and it lies at y
// 5 while the points are at y 0, so height plays no part.
TEST_F(FootstepTest, TheDominantLayerIsTheFirstHeaviestAtTheSampleUnderThePointOfAMovedTerrain) {
    // Sample (1, 2) weighs (0.3, 0.7, 0.7); sample (3, 3) is rock; sample (0, 0) has no weight; the rest dirt.
    engine::Terrain* terrain = MakeTerrain("Ground", {100, 5, -40}, [](int x, int z) {
        // Layers 1 and 2 tie at 0.7, and the lower index has to win. The point (124, -0) used for
        // it gives 24 / 16 = 1.5 and 40 / 16 = 2.5, which is sample (1, 2).
        if (x == 1 && z == 2) return std::vector<float>{0.3f, 0.7f, 0.7f};
        if (x == 3 && z == 3) return std::vector<float>{0.1f, 0.2f, 0.9f};
        if (x == 0 && z == 0) return std::vector<float>{0.0f, 0.0f, 0.0f};
        return std::vector<float>{0.2f, 0.5f, 0.3f};
    });
    const SM::TerrainTextureDetector detector(terrain);
    struct Case {
        const char* what;
        Vector3 point;
        int layer;
    };
    // Samples are 16 m wide, starting at the corner (100, -40).
    const Case cases[] = {
        {"first of two equal maxima", {100 + 16 * 1.5f, 0, -40 + 16 * 2.5f}, 1},
        {"all weights 0 give layer 0", {101, 0, -39}, 0},
        {"a rock sample", {100 + 16 * 3.5f, 0, -40 + 16 * 3.5f}, 2},
        {"the far corner reads the last sample", {164, 0, 24}, 2},
        {"a point before the corner reads the first sample", {99.5f, 0, -40.5f}, 0},
        {"far outside reads the nearest edge sample", {1000, 0, -1000}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // At the far corner 64 / 16 = 4 is past the end and falls back to sample 3, which is rock.
        // The point (1000, -1000) is held to sample (3, 0), which is dirt, so layer 1.
        EXPECT_EQ(detector.GetActiveTextureId(c.point), c.layer);
        EXPECT_EQ(detector.GetActiveTexture(c.point), layers[static_cast<std::size_t>(c.layer)]->diffuseTexture);
    }
    // 132 - 100 and -8 + 40 are both 32, and 32 / 16 = 2. Only x and z are checked.
    const Vector3 s = detector.ConvertToSplatMapCoordinate({132, 0, -8});
    EXPECT_FLOAT_EQ(s.x, 2.0f);
    EXPECT_FLOAT_EQ(s.z, 2.0f);
}

// Adds a mapping with two entries: the grass texture and the metal material. Dirt and rock are
// left out on purpose, so that tests can stand on a surface that has no sounds.
class FootstepSoundTest : public FootstepTest {
protected:
    FootstepSoundTest() {
        auto* m = new SM::FootstepSoundMapping(); // owned below
        mapping.reset(m);
        grassSteps = {MakeClip("grass0"), MakeClip("grass1"), MakeClip("grass2")};
        m->GetMapping().Add(engine::SurfaceKey::OfTexture(layers[0]->diffuseTexture),
                            SM::FootstepSoundStorage(grassSteps, {MakeClip("grassJump")}, {MakeClip("grassLand")}));
        metal = std::make_shared<engine::PhysicMaterial>();
        metalSteps = {MakeClip("metal0"), MakeClip("metal1")};
        metalJump = MakeClip("metalJump");
        metalLand = MakeClip("metalLand");
        m->GetMapping().Add(engine::SurfaceKey::OfMaterial(metal),
                            SM::FootstepSoundStorage(metalSteps, {metalJump}, {metalLand}));
    }

    // Adds the audio source and the system while the object is inactive, so that the type, fetch
    // and mapping are set before the system first runs. The object then gets back the active state
    // it had.
    SM::FootstepSoundSystem* MakeSystem(GameObject* on, SM::FootstepSoundSystem::ProcessingType type,
                                        SM::FootstepSoundSystem::FetchType fetch) {
        const bool active = on->GetActiveSelf();
        on->SetActive(false);
        on->AddComponent<engine::AudioSource>();
        auto* steps = on->AddComponent<SM::FootstepSoundSystem>();
        steps->processingType = type;
        steps->fetchType = fetch;
        steps->SetMapping(mapping.get());
        on->SetActive(active);
        return steps;
    }
    GameObject* Walker(Vector3 at) {
        GameObject* go = GameObject::Create("Walker");
        go->GetTransform().SetPosition(at);
        return go;
    }

    // Owns the mapping; the systems are handed a plain pointer to it.
    std::unique_ptr<SM::FootstepSoundMapping> mapping;
    std::vector<Clip> grassSteps, metalSteps;
    Clip metalJump, metalLand;
    engine::PhysicMaterialRef metal;
};

TEST_F(FootstepSoundTest, TheSurfaceIsTheTerrainsTextureOnTerrainAndTheMaterialElsewhere) {
    engine::Terrain* terrain = MakeTerrain("Ground", {-32, 0, -32}, [](int x, int) {
        // Samples 0 and 1 cover x from -32 to 0. The grass point at -20 gives 12 / 16 = 0.75,
        // sample 0; the point at 20 gives 52 / 16 = 3.25, sample 3, which is dirt.
        return x < 2 ? std::vector<float>{1, 0, 0} : std::vector<float>{0, 1, 0}; // grass west, dirt east
    });
    // The terrain collider carries the metal material: on terrain it is never consulted.
    terrain->GetGameObject().GetComponent<engine::TerrainCollider>()->sharedMaterial = metal;
    // Centred at -0.5 and 1 m high, so its top is at y 0. A point on it finds the plate, while the
    // same point raised by 0.3 is already out of reach.
    GameObject* plate = Box("Plate", {100, -0.5f, 0}, {4, 1, 4});
    plate->GetComponent<engine::BoxCollider>()->sharedMaterial = metal;
    Box("Bare", {110, -0.5f, 0}, {4, 1, 4});
    engine.StepWithFixedSteps(1);
    auto* steps = MakeSystem(Walker({0, 0, 0}), SM::FootstepSoundSystem::ProcessingType::AnimationEvent,
                             SM::FootstepSoundSystem::FetchType::Sequential);
    struct Case {
        const char* what;
        Vector3 point;
        const std::vector<Clip>* clips;
    };
    const Case cases[] = {
        {"grass on the terrain", {-20, 0, 0}, &grassSteps},
        {"an unmapped terrain texture plays nothing despite the mapped material", {20, 0, 0}, nullptr},
        {"a metal plate", {100, 0, 0}, &metalSteps},
        {"a collider without a material", {110, 0, 0}, nullptr},
        {"nothing within range below", {100, 0.3f, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SM::FootstepSoundStorage* storage = steps->TryGetSoundsRelativeSurface(c.point);
        // A null storage compares as an empty list, so rows without sounds go through the same
        // check as the others.
        EXPECT_EQ(storage ? storage->stepClips : std::vector<Clip>{}, c.clips ? *c.clips : std::vector<Clip>{});
    }
}

// The sequential index moves on before the clip is read, so the first call gives clip 1 and clip 0
// comes only after the wrap.
TEST_F(FootstepSoundTest, SequentialFetchWrapsFromTheSecondClipAndRandomNeverRepeats) {
    SM::FootstepSoundStorage three(grassSteps, {}, {});
    std::vector<const engine::AudioClip*> order;
    for (int i = 0; i < 5; ++i)
        order.push_back(three.GetNextStepClip().get());
    EXPECT_EQ(order,
              (std::vector<const engine::AudioClip*>{grassSteps[1].get(), grassSteps[2].get(), grassSteps[0].get(),
                                                     grassSteps[1].get(), grassSteps[2].get()}));
    SM::FootstepSoundStorage two(metalSteps, {}, {});
    const engine::AudioClip* last = nullptr;
    // With two clips, never repeating means strict alternation. A plain random pick would pass all
    // 19 comparisons only once in 2^19 runs.
    for (int i = 0; i < 20; ++i) {
        const engine::AudioClip* c = two.GetRandomStepClip().get();
        ASSERT_NE(c, last) << "draw " << i;
        last = c;
    }
    // With a single clip a repeat cannot be avoided, so the no-repeat rule must give way and
    // return it.
    SM::FootstepSoundStorage one({grassSteps[2]}, {}, {});
    EXPECT_EQ(one.GetRandomStepClip(), grassSteps[2]);
    // Empty lists give null, both in sequence and at random.
    SM::FootstepSoundStorage none;
    EXPECT_EQ(none.GetNextStepClip(), nullptr);
    EXPECT_EQ(none.GetRandomJumpClip(), nullptr);
}

// The limit is strict: 0.5 is silent and 0.51 sounds. When blended clips share a total weight of
// 1, at most one of them can exceed half, so one footfall does not sound twice.
TEST_F(FootstepSoundTest, AnAnimationEventSoundsAStepOnlyFromAClipOfMoreThanHalfTheWeight) {
    GameObject* plate = Box("Plate", {0, -0.5f, 0}, {4, 1, 4});
    plate->GetComponent<engine::BoxCollider>()->sharedMaterial = metal;
    engine.StepWithFixedSteps(1);
    GameObject* walker = Walker({0, 0, 0});
    auto* steps = MakeSystem(walker, SM::FootstepSoundSystem::ProcessingType::AnimationEvent,
                             SM::FootstepSoundSystem::FetchType::Sequential);
    // Fetched after MakeSystem, because that is what adds the audio source.
    const auto& source = *walker->GetComponent<engine::AudioSource>();
    engine::AnimationEvent evt;
    for (const auto& [weight, plays] : {std::pair{0.5f, 0}, std::pair{0.51f, 1}, std::pair{1.0f, 1}}) {
        SCOPED_TRACE(weight);
        evt.animatorClipInfo.weight = weight;
        steps->PlayFootstepSound(&evt);
        EXPECT_EQ(NewSounds(source), plays);
    }
}

// Bands hold squared speeds: 3 m/s is 9, inside 1 to 30; 6 m/s is 36, outside; 1.5 m/s is 2.25,
// inside both bands of the third row, so the first one listed decides. At 60 frames a second 0.4 s
// is 24 frames and 0.2 s is 12.
TEST_F(FootstepSoundTest, IntervalStepsFollowTheBandOfTheSquaredSpeed) {
    Floor()->GetComponent<engine::BoxCollider>()->sharedMaterial = metal;
    auto* player = MakePlayer<ScriptedController>();
    player->GetGameObject().AddComponent<engine::AudioSource>();
    const auto& source = *player->GetGameObject().GetComponent<engine::AudioSource>();
    struct Case {
        const char* what;
        std::vector<SM::FootstepSoundSystem::Interval> intervals;
        float speed;
        std::vector<int> stepFrames; // frames after starting to move, at 60 per second
    };
    using I = SM::FootstepSoundSystem::Interval;
    const Case cases[] = {
        {"3 m/s lies in the band: a step at once, then every 0.4 s", {I(0.4f, {1, 30})}, 3.0f, {1, 25, 49, 73}},
        {"6 m/s lies in no band: one step, then none", {I(0.4f, {1, 30})}, 6.0f, {1}},
        {"the first band holding the speed wins",
         {I(0.2f, {0, 4}), I(0.4f, {1, 30})},
         1.5f,
         {1, 13, 25, 37, 49, 61, 73}},
        {"no bands at all: no steps", {}, 3.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->velocity = Vector3::Zero();
        // The routine reads the controller on its own object.
        auto* steps = player->GetGameObject().AddComponent<SM::FootstepSoundSystem>();
        // The player is already active, so the new system is switched off while it is set up; its
        // routine starts with the enable below.
        steps->SetEnabled(false);
        steps->processingType = SM::FootstepSoundSystem::ProcessingType::Interval;
        steps->SetMapping(mapping.get());
        steps->intervals = c.intervals;
        steps->SetEnabled(true);
        engine.RunFrames(5);
        // The result is dropped on purpose: the call marks earlier sounds as seen, so that
        // counting starts clean at frame 1.
        NewSounds(source);
        player->velocity = {0, 0, c.speed};
        std::vector<int> frames;
        // 80 frames reach the step at 73 and end before the next, which would come at 85 or 97.
        for (int f = 1; f <= 80; ++f) {
            engine.RunFrames(1);
            if (NewSounds(source) > 0) frames.push_back(f);
        }
        EXPECT_EQ(frames, c.stepFrames);
        // Each row adds another system to the same object, so the old one is switched off or its
        // steps would mix into the next row's.
        steps->SetEnabled(false);
    }
}

TEST_F(FootstepSoundTest, JumpsAndLandingsFollowTheControllersEventsAndFeetSoundAsTheyComeDown) {
    Floor()->GetComponent<engine::BoxCollider>()->sharedMaterial = metal;
    auto* player = MakePlayer<ScriptedController>();
    GameObject* leftFoot = GameObject::Create("LeftFoot");
    leftFoot->GetTransform().SetParent(&player->GetTransform(), false);
    // 5 cm above the floor counts as down, so this foot sounds as soon as the routine runs.
    leftFoot->GetTransform().SetLocalPosition({-0.1f, 0.05f, 0.0f});
    GameObject* rightFoot = GameObject::Create("RightFoot");
    rightFoot->GetTransform().SetParent(&player->GetTransform(), false);
    rightFoot->GetTransform().SetLocalPosition({0.1f, 0.5f, 0.0f}); // lifted
    auto* steps = MakeSystem(&player->GetGameObject(), SM::FootstepSoundSystem::ProcessingType::Procedural,
                             SM::FootstepSoundSystem::FetchType::Sequential);
    steps->leftFoot = &leftFoot->GetTransform();
    steps->rightFoot = &rightFoot->GetTransform();
    steps->SetEnabled(false);
    steps->SetEnabled(true); // the routine starts on enable, with the feet set
    const auto& source = *player->GetGameObject().GetComponent<engine::AudioSource>();
    engine.RunFrames(1);
    EXPECT_EQ(NewSounds(source), 1) << "the left foot on the floor";

    // The test raises the event itself in place of a real jump. The metal surface has one jump
    // clip and one landing clip, so the exact clip is known.
    player->OnJumpCallback.Raise();
    EXPECT_EQ(NewClips(source), std::vector<const engine::AudioClip*>{metalJump.get()});
    player->OnGroundedCallback.Raise();
    EXPECT_EQ(NewClips(source), std::vector<const engine::AudioClip*>{metalLand.get()});

    // A step belongs to the moment a foot comes down, so a resting foot stays silent over these
    // frames.
    engine.RunFrames(5);
    EXPECT_EQ(NewSounds(source), 0) << "not again while it stays down";
    rightFoot->GetTransform().SetLocalPosition({0.1f, 0.05f, 0.0f});
    engine.RunFrames(1);
    EXPECT_EQ(NewSounds(source), 1) << "the right foot comes down";
}

// Speeds are squared before the bands are searched: 4 gives 16, hard; 3 gives 9, soft; 11 gives
// 121, beyond every band. The square root of 10 lands on the edge shared by both bands, and the
// earlier event takes it.
TEST_F(FootstepSoundTest, ImpactSoundsPlayTheFirstEventWhoseBandHoldsTheSquaredContactSpeed) {
    GameObject* crate = GameObject::Create("Crate");
    crate->SetActive(false);
    crate->AddComponent<engine::AudioSource>();
    auto* sounds = crate->AddComponent<SM::PhysicsCollisionSound>();
    const Clip soft = MakeClip("soft"), hard = MakeClip("hard");
    // The event without a clip spans the whole range and comes first, yet soft and hard still
    // play: an event with no clip is passed over.
    sounds->collisionEvents = {SM::PhysicsCollisionSound::CollisionEvent(nullptr, 1.0f, {0, 100}),
                               SM::PhysicsCollisionSound::CollisionEvent(soft, 0.5f, {0, 10}),
                               SM::PhysicsCollisionSound::CollisionEvent(hard, 1.0f, {10, 100})};
    crate->SetActive(true);
    const auto& source = *crate->GetComponent<engine::AudioSource>();
    struct Case {
        float speed;
        const engine::AudioClip* clip;
    };
    const Case cases[] = {{4.0f, hard.get()}, {3.0f, soft.get()}, {std::sqrt(10.0f), soft.get()}, {11.0f, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        engine::Collision contact;
        contact.relativeVelocity = {0, -c.speed, 0};
        // Called directly with a made-up contact, so the speed is exact and no bodies have to
        // collide.
        sounds->OnCollisionEnter(contact);
        const auto clips = NewClips(source);
        EXPECT_EQ(clips,
                  c.clip ? std::vector<const engine::AudioClip*>{c.clip} : std::vector<const engine::AudioClip*>{});
    }
    // FindEvent takes the squared speed itself, so 16 stands for 4 m/s and 9 for 3 m/s.
    const auto* played = sounds->FindEvent(16.0f);
    ASSERT_NE(played, nullptr);
    EXPECT_FLOAT_EQ(played->volume, 1.0f);
    EXPECT_FLOAT_EQ(sounds->FindEvent(9.0f)->volume, 0.5f);
}

} // namespace
