// The models under assets/models: every file reads, the soldier carries the humanoid rig its avatar names and every
// clip the bodies and enemies play, a controller plays clips that live in the model, a scene names a model by path
// (read once), and ragdoll bodies on the bones move the skin.

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/AnimationFieldCodecs.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/SkinnedMeshRenderer.h"
#include "platform/serialization/PlatformTypes.h"
#include "platform/serialization/SceneFileSource.h"

#include <gtest/gtest.h>

#include "tests/support/CollectingContext.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>

namespace engine::test {
namespace {

// Serves both as the root for relative asset paths and as a prefix for loaders that are given a
// full path.
const std::filesystem::path kAssets = SourceDir() / "assets";

// Gives each test its own engine and log capture. The test framework constructs the members first,
// then calls SetUp, the test and TearDown, and destroys the members last, so the engine is alive
// during all of these calls.
class ShippedModelsTest : public ::testing::Test {
protected:
    // Runs once, before the first fixture object and its engine are constructed.
    static void SetUpTestSuite() {
        RegisterPlatformTypes();
        RegisterAnimationTypes();
        RegisterRenderTypes();
        RegisterPhysicsTypes();
        RegisterModelTypes();
    }
    void SetUp() override {
        // Some tests load absent files on purpose, and their errors would clutter the output.
        // TearDown turns it on again for other tests in the same process.
        Log::SetStderrEnabled(false);
        ModelLibrary::SetAssetsFolder(kAssets);
        // Repeated for each test because each has a new engine; doing it once per suite would come
        // before an engine exists.
        ModelLibrary::InstallLoaders(); // the mesh loader is the fixture engine's own
    }
    void TearDown() override {
        ModelLibrary::SetAssetsFolder({});
        Log::SetStderrEnabled(true);
    }

    /// A soldier instance under a new object at `position`.
    GameObject* Soldier(const Vector3& position) {
        GameObject* go = GameObject::Create("Soldier");
        go->GetTransform().SetPosition(position);
        auto* instance = go->AddComponent<ModelInstance>();
        // The model must be set before Build, which creates the objects from it.
        instance->model = ModelLibrary::Load("models/characters/soldier.glb");
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
        EXPECT_TRUE(instance->Build());
        return go;
    }

    // Returns the vertices by value, so a result is a snapshot that later frames cannot change.
    // The before-and-after comparisons rely on this.
    static std::vector<Vector3> Skin(GameObject& soldier) {
        return soldier.GetComponentInChildren<SkinnedMeshRenderer>()->GetSkinnedVertices();
    }

    // Declared before the engine, so it is constructed earlier and destroyed later, and covers the
    // engine's whole lifetime.
    LogCapture log;
    Engine engine{EngineConfig{true, 1.0f / 60.0f, 1}};
};

// First scans the folder and reads whatever models it finds, then checks named files for the
// nodes, clips and textures expected of them. A new model is covered by the scan without editing
// the test.
TEST_F(ShippedModelsTest, EveryShippedModelReads) {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets / "models")) {
        const std::string ext = entry.path().extension().string();
        // The folder also holds avatar and controller JSON files, which are not models.
        if (ext != ".glb" && ext != ".gltf") continue;
        ++count;
        const ModelReadResult r = ModelReader::ReadFile(entry.path().string());
        ASSERT_TRUE(r.Ok()) << r.ErrorText();
        EXPECT_FALSE(r.model->meshes.empty()) << entry.path();
        // The limit is 204800 bytes per file.
        EXPECT_LT(std::filesystem::file_size(entry.path()), 200u * 1024u) << entry.path() << " is not modest";
    }
    // The scan must have found the models (soldier, arms, six weapons, the arms holding the guns, props, level
    // objects); the list grows with the game, so only its floor is fixed.
    EXPECT_GE(count, 17);

    const auto crate = ModelLibrary::Load("models/props/crate.glb");
    ASSERT_NE(crate, nullptr);
    const auto texture = crate->materials[0]->GetMainTexture();
    ASSERT_NE(texture, nullptr) << "the crate's planks are a texture";
    EXPECT_EQ(texture->GetWidth(), 16);
    // With point filtering the 16-pixel texture keeps hard edges instead of blurring when
    // enlarged.
    EXPECT_EQ(texture->filterMode, FilterMode::Point);
    for (const char* file : {"models/weapons/rifle.glb", "models/weapons/sniper.glb", "models/props/sentry_gun.glb"}) {
        const auto m = ModelLibrary::Load(file);
        ASSERT_NE(m, nullptr) << file;
        // Searches the whole node list, so the muzzle may sit at any depth, but its name must
        // match exactly.
        EXPECT_TRUE(std::any_of(m->nodes.begin(), m->nodes.end(), [](const ModelNode& n) {
            return n.name == "Muzzle";
        })) << file;
    }
    const auto sniper = ModelLibrary::Load("models/weapons/sniper.glb");
    EXPECT_TRUE(
        std::any_of(sniper->nodes.begin(), sniper->nodes.end(), [](const ModelNode& n) { return n.name == "Scope"; }));
    const auto arms = ModelLibrary::Load("models/characters/arms.glb");
    ASSERT_EQ(arms->skins.size(), 1u);
    for (const char* clip : {"Idle", "Fire", "Reload"})
        EXPECT_NE(arms->FindClip(clip), nullptr) << clip;
    // These four weapons must offer the same set of clips, so a clip missing from one file is
    // reported with the file and clip names.
    for (const char* file : {"models/weapons/fp_rifle.glb", "models/weapons/fp_pistol.glb",
                             "models/weapons/fp_shotgun.glb", "models/weapons/fp_sniper.glb"}) {
        const auto fp = ModelLibrary::Load(file);
        ASSERT_NE(fp, nullptr) << file;
        for (const char* clip :
             {"Idle", "Fire", "Dry Fire", "Zoom Idle", "Zoom Fire", "Zoom Dry Fire", "Select", "Hide", "Reload"})
            EXPECT_NE(fp->FindClip(clip), nullptr) << file << " " << clip;
    }
}

TEST_F(ShippedModelsTest, TheSoldierHasTheHumanoidRigAndEveryClip) {
    const auto soldier = ModelLibrary::Load("models/characters/soldier.glb");
    ASSERT_NE(soldier, nullptr);
    // Compares the pointers, not the contents: a second load must return the object already held.
    EXPECT_EQ(ModelLibrary::Load("models/characters/soldier.glb"), soldier) << "read once";
    const auto avatar = AnimationAssetLoader::LoadAvatar((kAssets / "models/characters/soldier.avatar.json").string());
    ASSERT_TRUE(avatar.Ok()) << avatar.ErrorText();
    EXPECT_TRUE(avatar.asset->IsHuman());
    // Full paths of all nodes, gathered once; the avatar's bones and the clips' tracks are both
    // checked against this list.
    std::vector<std::string> paths;
    for (int n = 0; n < static_cast<int>(soldier->nodes.size()); ++n)
        paths.push_back(soldier->PathOf(n));
    // LastBone marks the end of the enumeration and is not itself looked up.
    for (int b = 0; b < static_cast<int>(HumanBodyBones::LastBone); ++b) {
        const std::string& path = avatar.asset->GetBonePath(static_cast<HumanBodyBones>(b));
        // An empty path means the avatar leaves that bone unmapped, which is allowed here; IsHuman
        // above judges the avatar as a whole.
        if (path.empty()) continue;
        EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path << " is not a node";
    }
    ASSERT_EQ(soldier->skins.size(), 1u);
    EXPECT_EQ(soldier->skins[0].joints.size(), 21u);

    // The complete set, not a sample: the size check after the loop also fails when the model
    // gains a clip that is not listed here.
    const char* clips[] = {
        "Idle",       "Walk",         "RunForward",    "RunBackward",    "RunLeft",       "RunRight", "CrouchIdle",
        "CrouchWalk", "Jump",         "Fall",          "Land",           "Fire",          "Reload",   "Melee",
        "Throw",      "DeathForward", "DeathBackward", "GetUpFromBelly", "GetUpFromBack", "TurnLeft", "TurnRight"};
    for (const char* name : clips) {
        const auto clip = soldier->FindClip(name);
        ASSERT_NE(clip, nullptr) << name;
        // Validate returns the problems it found, so empty means sound.
        EXPECT_TRUE(clip->Validate().empty()) << name;
        for (const BoneTrack& t : clip->tracks)
            EXPECT_NE(std::find(paths.begin(), paths.end(), t.path), paths.end()) << name << ": " << t.path;
    }
    EXPECT_EQ(soldier->clips.size(), std::size(clips));
    // One clip of each kind, so a loop flag stuck at either value is noticed.
    EXPECT_TRUE(soldier->FindClip("Walk")->loop);
    EXPECT_FALSE(soldier->FindClip("DeathForward")->loop);
}

TEST_F(ShippedModelsTest, AControllerPlaysClipsThatLiveInTheModel) {
    const auto controller =
        AnimationAssetLoader::LoadController((kAssets / "models/characters/soldier.controller.json").string());
    ASSERT_TRUE(controller.Ok()) << controller.ErrorText();
    // The model holds 21 clips; the controller must carry only those it asks for.
    EXPECT_EQ(controller.asset->GetClips().size(), 5u) << "the clips its states play";

    GameObject* soldier = Soldier({0, 0, 0});
    auto* animator = soldier->AddComponent<Animator>();
    animator->runtimeAnimatorController = controller.asset;
    // Taken before the first frame, so the animator has not yet moved a bone.
    const std::vector<Vector3> rest = Skin(*soldier);
    animator->SetFloat("Speed", 1.4f);
    // 15 frames of 1/60 s make 0.25 s.
    engine.RunFrames(15); // a quarter of a walk cycle
    const std::vector<Vector3> walking = Skin(*soldier);
    float moved = 0.0f;
    // Takes the largest movement of a single vertex. An average would be diluted by the parts of
    // the body that hardly move in a walk.
    for (std::size_t i = 0; i < rest.size(); ++i)
        moved = std::max(moved, (walking[i] - rest[i]).Magnitude());
    EXPECT_GT(moved, 0.1f) << "the legs swing";

    // One clip by name, and errors for what is not there.
    const auto one = AnimationAssetLoader::ParseController(
        R"({"name": "One", "clips": ["soldier.glb#Jump"], "layers": [{"name": "Base", "states": [{"name": "J", "clip": "Jump"}]}]})",
        "one.controller.json", (kAssets / "models/characters").string());
    // The clip is named as file#clip relative to the folder passed in, and brings in that clip
    // alone, not all 21.
    ASSERT_TRUE(one.Ok()) << one.ErrorText();
    EXPECT_EQ(one.asset->GetClips().size(), 1u);
    // Two different faults in one controller: a readable file without the clip, and a file that
    // does not exist. Both messages are expected, so loading must go on after the first.
    const auto missing = AnimationAssetLoader::ParseController(
        R"({"name": "Bad", "clips": ["soldier.glb#Swim", "none.glb"], "layers": [{"name": "Base", "states": [{"name": "S"}]}]})",
        "bad.controller.json", (kAssets / "models/characters").string());
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.ErrorText().find("no clip named 'Swim'"), std::string::npos) << missing.ErrorText();
    EXPECT_NE(missing.ErrorText().find("characters/none.glb: file: cannot be read"), std::string::npos)
        << missing.ErrorText();
}

TEST_F(ShippedModelsTest, ASceneNamesAModelByPathAndMeshesByFileAndName) {
    // A and B share a model, C takes a single mesh out of a file, D names a file that does not
    // exist, and E refers to a controller. One load thus covers sharing, the file#name form and a
    // failure among good objects.
    const std::string text = R"({"objects": [
        {"id": 1, "name": "A", "components": [{"type": "ModelInstance", "id": 2, "fields": {"model": "models/props/crate.glb"}}]},
        {"id": 3, "name": "B", "components": [{"type": "ModelInstance", "id": 4, "fields": {"model": "models/props/crate.glb"}}]},
        {"id": 5, "name": "C", "components": [{"type": "MeshFilter", "id": 6, "fields": {"sharedMesh": "models/weapons/rifle.glb#Rifle"}}]},
        {"id": 7, "name": "D", "components": [{"type": "ModelInstance", "id": 8, "fields": {"model": "models/none.glb"}}]},
        {"id": 9, "name": "E", "components": [{"type": "Animator", "id": 10,
            "fields": {"runtimeAnimatorController": "models/characters/soldier_walk.controller.json"}}]}
    ]})";
    // Must be set before the scene is loaded, since E's controller path is resolved then.
    AnimationAssetLoader::SetAssetsFolder(kAssets.string()); // relative controller paths are under the assets
    TempFolder folder("model_scene");
    const auto file = folder.Write("test.scene.json", text);
    // Kept in a local variable so that its report can be read after the load.
    auto source = std::make_shared<SceneFileSource>(file, nullptr);
    engine.GetSceneManager().AddScene("Test", source);
    // Loading succeeds in spite of D: a model that cannot be read goes into the report checked at
    // the end and does not stop the other objects.
    ASSERT_TRUE(engine.GetSceneManager().LoadSceneNow("Test"));
    const GameObject* a = GameObject::Find("A");
    const GameObject* b = GameObject::Find("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const Transform* crateA = a->GetTransform().Find("Crate");
    const Transform* crateB = b->GetTransform().Find("Crate");
    ASSERT_NE(crateA, nullptr) << "the model's nodes are built under the object";
    ASSERT_NE(crateB, nullptr);
    // Equal pointers show that the two crates use one mesh in memory.
    EXPECT_EQ(crateA->GetGameObject().GetComponent<MeshFilter>()->sharedMesh,
              crateB->GetGameObject().GetComponent<MeshFilter>()->sharedMesh)
        << "one file, read once, shared";
    const auto* rifle = GameObject::Find("C")->GetComponent<MeshFilter>();
    ASSERT_NE(rifle->sharedMesh, nullptr);
    // The mesh's own name equals the reference in the scene text, so it can be traced back to its
    // file.
    EXPECT_EQ(rifle->sharedMesh->name, "models/weapons/rifle.glb#Rifle");
    const auto* animator = GameObject::Find("E")->GetComponent<Animator>();
    ASSERT_NE(animator->runtimeAnimatorController, nullptr);
    CollectingContext<WriteContext> write("out.scene.json");
    // The relative path must come back, not the full one it was loaded from; otherwise a saved
    // scene would depend on where the assets lie on this machine.
    EXPECT_EQ(FieldCodec<std::shared_ptr<const AnimatorController>>::Write(animator->runtimeAnimatorController, write),
              "models/characters/soldier_walk.controller.json")
        << "written back as it was named";
    // TearDown resets only the model library's folder, so the animation loader's is reset here.
    AnimationAssetLoader::SetAssetsFolder("");
    const std::string report = source->GetReport().ToString();
    EXPECT_NE(report.find("models/none.glb: file: cannot be read"), std::string::npos) << report;
}

// Copying an instance that is already built must redirect its bone references to the copied
// transforms and must not build the model again beneath them.
TEST_F(ShippedModelsTest, ACopyOfAnInstanceSkinsToItsOwnBonesAndBuildsNothingTwice) {
    GameObject* original = Soldier({0, 0, 0});
    GameObject* copy = GameObject::Instantiate(*original, {3, 0, 0}, Quaternion::Identity());
    // Lets the copy's components run for a frame, so a second build at start-up would show in the
    // child count below.
    engine.RunFrames(1);
    EXPECT_EQ(copy->GetTransform().GetChildCount(), original->GetTransform().GetChildCount());
    const auto* skin = copy->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_EQ(skin->bones.size(), 21u);
    // A reference still pointing into the original would make the copy's skin follow the wrong
    // soldier, and at rest that is easy to miss.
    for (const Handle<Transform>& bone : skin->bones) {
        ASSERT_NE(bone.Get(), nullptr);
        EXPECT_TRUE(bone->IsChildOf(copy->GetTransform())) << bone->GetGameObject().GetName();
    }
    EXPECT_TRUE(skin->rootBone->IsChildOf(copy->GetTransform()));
    // The original stands at x = 0 and the copy at 3, so the centre also shows whose bones drive
    // the skin.
    EXPECT_NEAR(skin->GetBounds().center.x, 3.0f, 0.2f);
}

TEST_F(ShippedModelsTest, RagdollBodiesOnTheBonesMoveTheSkin) {
    GameObject* soldier = Soldier({0, 3, 0});
    Transform* chest = soldier->GetTransform().Find("Hips/Spine/Chest");
    ASSERT_NE(chest, nullptr);
    // Skins the mesh anew on each call and returns its highest point. The starting value lies far
    // below any real vertex, so the first one replaces it.
    const auto top = [&] {
        float y = -1e9f;
        for (const Vector3& p : Skin(*soldier))
            y = std::max(y, p.y);
        return y;
    };
    const float before = top();
    chest->GetGameObject().AddComponent<BoxCollider>()->size = {0.4f, 0.3f, 0.25f};
    // The body goes on the chest bone, not on the soldier's root, so physics moves only the chest
    // and the bones beneath it. The skin can follow only by reading the bones' current transforms.
    chest->GetGameObject().AddComponent<Rigidbody>();
    // Advances one fixed physics step at a time, which makes the length of the fall independent of
    // the frame rate.
    for (int i = 0; i < 25; ++i)
        engine.StepWithFixedSteps(1);
    const float after = top();
    EXPECT_LT(after, before - 0.5f) << "the chest fell half a second and took the upper body's skin with it";
    // Read after the fall: bounds kept from the standing pose would still reach up to the old top,
    // at least 0.5 higher, and miss the 0.15 tolerance.
    const Bounds bounds = soldier->GetComponentInChildren<SkinnedMeshRenderer>()->GetBounds();
    EXPECT_NEAR(bounds.Max().y, after, 0.15f) << "the bounds follow the fallen pose";
}

} // namespace
} // namespace engine::test
