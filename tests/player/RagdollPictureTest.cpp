// The shipped soldier as a ragdoll in the window: rigid bodies with joints on its bones fall and lie on the floor,
// the picture shows the body lying there, and the blend back to animation, run after each frame's animation, starts
// from the lying pose and ends with the animator's get-up state playing.

#include "player/Body/RemoteBodyRagdoll.h"
#include "player/PlayerTypes.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/Animator.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/ModelLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/mesh/SkinnedMeshRenderer.h"
#include "tests/platform/window/WindowFixture.h"

#include <filesystem>
#include <string>

namespace {

using namespace engine;
using engine::test::Describe;
using VeloranFPSRuntime::SystemModules::DynamicRagdoll;
using VeloranFPSRuntime::SystemModules::RemoteBodyRagdoll;

/// The soldier's olive uniform, lit: green above blue and red above blue.
bool Olive(Color32 c) {
    // The margin of 15 keeps neutral greys, such as the floor's, from passing: (128, 128, 128)
    // fails since 128 is not above 143, while (90, 100, 60) passes with 100 above 75 and 90 above
    // 60.
    return c.g > c.b + 15 && c.r > c.b;
}

/// The soldier's controller for this test: standing, and the two get-up clips, which end standing.
constexpr const char* kController = R"({"name": "SoldierRagdoll", "clips": ["soldier.glb"],
  "parameters": [{"name": "Speed", "type": "Float", "default": 0}],
  "layers": [{"name": "Base Layer", "defaultState": "Locomotion",
    "states": [{"name": "Locomotion", "clip": "Idle"}, {"name": "FromBelly", "clip": "GetUpFromBelly"},
               {"name": "FromBack", "clip": "GetUpFromBack"}],
    "transitions": [
      {"from": "FromBelly", "to": "Locomotion", "hasExitTime": true, "exitTime": 1, "duration": 0.2},
      {"from": "FromBack", "to": "Locomotion", "hasExitTime": true, "exitTime": 1, "duration": 0.2}]}]})";

/// One ragdoll bone: its box (centre and size in the bone's space), mass, and the bone whose body it hangs from.
struct BodyPart {
    // Looked up with Find from the soldier's root, so it names every bone on the way down from
    // there.
    const char* path;
    // The limb boxes sit half their length down the bone's y axis, so that they begin at its
    // joint: the lower arm, 0.3 long with its centre at -0.15, reaches from -0.3 to 0.
    Vector3 center;
    Vector3 size;
    float mass;
    // Null for the hips, which get no joint. Otherwise it must be the path of an earlier entry,
    // because the parent's body has to exist when the joint is connected.
    const char* parent;
    // In this bone's own space, not the parent's; empty braces put the joint at the bone's origin.
    Vector3 anchor;
};

// Sized from the rig (scripts/tools/make_soldier.py) so that bodies that are not jointed do not start overlapping.
const BodyPart kParts[] = {
    {"Hips", {0, 0, 0}, {0.3f, 0.2f, 0.2f}, 12, nullptr, {}},
    {"Hips/Spine/Chest", {0, 0.12f, 0}, {0.28f, 0.46f, 0.24f}, 14, "Hips", {0, -0.22f, 0}},
    {"Hips/Spine/Chest/Neck/Head", {0, 0.1f, 0}, {0.22f, 0.26f, 0.24f}, 5, "Hips/Spine/Chest", {0, -0.08f, 0}},
    {"Hips/Spine/Chest/LeftShoulder/LeftUpperArm", {0, -0.14f, 0}, {0.08f, 0.28f, 0.08f}, 2, "Hips/Spine/Chest", {}},
    {"Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm",
     {0, -0.15f, 0},
     {0.08f, 0.3f, 0.08f},
     2,
     "Hips/Spine/Chest/LeftShoulder/LeftUpperArm",
     {}},
    {"Hips/Spine/Chest/RightShoulder/RightUpperArm", {0, -0.14f, 0}, {0.08f, 0.28f, 0.08f}, 2, "Hips/Spine/Chest", {}},
    {"Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm",
     {0, -0.15f, 0},
     {0.08f, 0.3f, 0.08f},
     2,
     "Hips/Spine/Chest/RightShoulder/RightUpperArm",
     {}},
    {"Hips/LeftUpperLeg", {0, -0.21f, 0}, {0.13f, 0.42f, 0.13f}, 7, "Hips", {}},
    {"Hips/LeftUpperLeg/LeftLowerLeg", {0, -0.22f, 0}, {0.11f, 0.44f, 0.11f}, 4, "Hips/LeftUpperLeg", {}},
    {"Hips/RightUpperLeg", {0, -0.21f, 0}, {0.13f, 0.42f, 0.13f}, 7, "Hips", {}},
    {"Hips/RightUpperLeg/RightLowerLeg", {0, -0.22f, 0}, {0.11f, 0.44f, 0.11f}, 4, "Hips/RightUpperLeg", {}},
};

// SetUp fills the camera and MakeSoldier fills skin and ragdoll, but soldier is set by the test
// from MakeSoldier's result; Bone depends on it.
class RagdollPictureTest : public engine::test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it loads models or builds a scene.
        if (IsSkipped()) return;
        VeloranFPSRuntime::RegisterPlayerTypes();
        // This setting is static and would outlast the fixture, which is why TearDown empties it
        // again.
        ModelLibrary::SetAssetsFolder(engine::test::AssetsDir());
        ModelLibrary::InstallLoaders();
        camera = MakeCamera({0.0f, 2.2f, 3.4f}, {0.0f, 0.3f, 0.0f});
        GameObject* floor =
            &MakePrimitive(PrimitiveType::Plane, Vector3::Zero(), Color::Gray(), "Floor")->GetGameObject();
        auto* ground = floor->AddComponent<BoxCollider>();
        // The box spans y = -1 to y = 0, so its top face is level with the drawn plane and the
        // body comes to rest where the picture shows the floor.
        ground->center = {0.0f, -0.5f, 0.0f};
        ground->size = {10.0f, 1.0f, 10.0f};
        MakeSun({50.0f, 150.0f, 0.0f}, LightShadows::Hard);
    }
    void TearDown() override { ModelLibrary::SetAssetsFolder({}); }

    // The object stays inactive until the model, animator, bodies and ragdoll are all in place, so
    // that nothing starts on a half-built character. Failures are reported with EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    GameObject* MakeSoldier() {
        GameObject* go = GameObject::Create("Soldier");
        go->SetActive(false);
        auto* instance = go->AddComponent<ModelInstance>();
        instance->model = ModelLibrary::Load("models/characters/soldier.glb");
        // Has to come before the loop over kParts, which searches for the bones that the built
        // model provides.
        EXPECT_TRUE(instance->Build());
        auto* animator = go->AddComponent<Animator>();
        const auto controller = AnimationAssetLoader::ParseController(kController, "soldier_ragdoll.controller.json",
                                                                      engine::test::AssetsDir() + "/models/characters");
        EXPECT_TRUE(controller.Ok()) << controller.ErrorText();
        animator->runtimeAnimatorController = controller.asset;
        const auto avatar =
            AnimationAssetLoader::LoadAvatar(engine::test::AssetsDir() + "/models/characters/soldier.avatar.json");
        EXPECT_TRUE(avatar.Ok()) << avatar.ErrorText();
        animator->avatar = avatar.asset;
        Transform& root = go->GetTransform();
        for (const BodyPart& part : kParts) {
            Transform* bone = root.Find(part.path);
            EXPECT_NE(bone, nullptr) << part.path;
            // The expectation above does not stop the function, so a missing bone is passed over
            // here instead of being dereferenced.
            if (!bone) continue;
            GameObject& b = bone->GetGameObject();
            auto* box = b.AddComponent<BoxCollider>();
            box->center = part.center;
            box->size = part.size;
            b.AddComponent<Rigidbody>()->mass = part.mass;
            if (!part.parent) continue;
            auto* joint = b.AddComponent<CharacterJoint>();
            joint->connectedBody = root.Find(part.parent)->GetGameObject().GetComponent<Rigidbody>();
            joint->anchor = part.anchor;
        }
        ragdoll = go->AddComponent<RemoteBodyRagdoll>();
        // The test needs a standing soldier first, to measure the chest's height; it calls
        // SimulateRagdoll itself.
        ragdoll->simulateOnStart = false;
        go->SetActive(true);
        skin = go->GetComponentInChildren<SkinnedMeshRenderer>();
        return go;
    }

    // World position of a bone. The path must exist in the rig, since the result of Find is used
    // directly.
    Vector3 Bone(const char* path) const { return soldier->GetTransform().Find(path)->GetPosition(); }

    Camera* camera = nullptr;
    GameObject* soldier = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
    RemoteBodyRagdoll* ragdoll = nullptr;
};

TEST_F(RagdollPictureTest, TheSoldiersRagdollFallsAndLiesOnTheFloorThenBlendsBackIntoItsGetUp) {
    soldier = MakeSoldier();
    for (int i = 0; i < 5; ++i)
        engine.StepWithFixedSteps(1);
    const Vector3 standingChest = Bone("Hips/Spine/Chest");
    // Without a standing start, the later checks that the chest is low and has left its old place
    // would prove nothing.
    ASSERT_GT(standingChest.y, 1.1f);

    int completes = 0;
    // Going limp completes at once and counts 1; the end of the blend back brings it to 2.
    ragdoll->OnBlendCompleteCallback.Add([&] { ++completes; });
    ragdoll->SimulateRagdoll();
    ASSERT_TRUE(ragdoll->StateIs(DynamicRagdoll::RagdollState::Radolled));
    EXPECT_EQ(completes, 1);
    // A shove to the soldier's side, so that it falls across the picture.
    for (const auto& body : ragdoll->GetRigidbodies())
        if (body.Get()->GetTransform().GetPosition().y > 1.0f) body.Get()->SetVelocity({2.5f, 0.0f, 0.0f});
    for (int i = 0; i < 180; ++i)
        engine.StepWithFixedSteps(1);

    const Vector3 lyingChest = Bone("Hips/Spine/Chest");
    EXPECT_LT(lyingChest.y, 0.45f) << "the upper body lies near the floor";
    EXPECT_GT(Bone("Hips").y, 0.0f) << "above the floor, not through it";
    EXPECT_TRUE(ragdoll->RagdollStabilized()) << "it has come to rest";
    // Read before another step runs, so that the picture and lyingChest belong to the same frame.
    const FrameImage lying = Backend().ReadFrame();
    const std::string picture = (std::filesystem::path(::testing::TempDir()) / "soldier_ragdoll_lying.png").string();
    EXPECT_TRUE(Backend().Screenshot(picture)) << LastError();
    const Color32 atChest = PixelAt(lying, OnScreen(*camera, lyingChest));
    EXPECT_TRUE(Olive(atChest)) << "the lying chest " << Describe(atChest) << " (" << picture << ")";
    // The counterpart of the check above: a skin that did not follow its bones would still paint
    // olive here.
    const Color32 whereItStood = PixelAt(lying, OnScreen(*camera, standingChest));
    EXPECT_FALSE(Olive(whereItStood)) << "where the chest stood " << Describe(whereItStood);
    // Bounds left around the standing pose could get the lying body culled although its bones are
    // in view.
    EXPECT_TRUE(skin->GetBounds().Contains(lyingChest));

    // Blend back: the root stands under the hips; the first blended frame still shows the lying pose although the
    // animator has posed the get-up's first key in it, and the blend ends after its 0.25 s.
    const Vector3 hips = Bone("Hips");
    ragdoll->PlayAnimator();
    // The root is moved within PlayAnimator itself, so this holds before any further frame has
    // run.
    EXPECT_NEAR(soldier->GetTransform().GetPosition().x, hips.x, 1e-3f);
    EXPECT_NEAR(soldier->GetTransform().GetPosition().y, 0.0f, 0.02f) << "on the floor";
    engine.StepWithoutFixedStep();
    EXPECT_LT(Vector3::Distance(Bone("Hips/Spine/Chest"), lyingChest), 0.1f) << "the blend's start is the limp pose";
    Animator* animator = soldier->GetComponent<Animator>();
    // Which way the body rolls is left to the physics, so the test asks for the side and expects
    // the get-up that belongs to it. 1 means lying on the back.
    const bool faceUp = ragdoll->GetCharacterLieSide() == 1;
    // While the cross-fade runs, the get-up is still the next state; once it is over, it is the
    // current one.
    const AnimatorStateInfo state =
        animator->IsInTransition(0) ? animator->GetNextAnimatorStateInfo(0) : animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(state.IsName(faceUp ? "FromBack" : "FromBelly"));
    // The cap turns a blend that never finishes into a failed expectation below instead of an
    // endless loop.
    for (int i = 0; i < 20 && !ragdoll->StateIs(DynamicRagdoll::RagdollState::Animated); ++i)
        engine.StepWithFixedSteps(1);
    EXPECT_TRUE(ragdoll->StateIs(DynamicRagdoll::RagdollState::Animated));
    EXPECT_EQ(completes, 2);
    // Bodies still simulated would pull the bones away from the animated pose.
    for (const auto& body : ragdoll->GetRigidbodies())
        EXPECT_TRUE(body.Get()->isKinematic);
    // Leaves time for the get-up clip to play out and its exit transition to lead back to
    // Locomotion.
    for (int i = 0; i < 120; ++i)
        engine.StepWithFixedSteps(1);
    EXPECT_GT(Bone("Hips/Spine/Chest").y, 1.1f) << "the get-up ends standing";
}

} // namespace
