// Skinned meshes in the window: the shipped soldier walking (skinned on the GPU where the CPU path says its parts
// are, casting a shadow) and lying where ragdoll bodies on its bones fell.

#include "WindowFixture.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/Animator.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/ModelLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/mesh/SkinnedMeshRenderer.h"

namespace engine::test {
namespace {

/// The soldier's olive uniform, lit: green above blue and red above blue.
bool Olive(Color32 c) {
    return c.g > c.b + 15 && c.r > c.b;
}

// The shipped soldier stands on a grey floor under a hard-shadowed sun. SetUp keeps pointers to
// the camera, sun, soldier and its skinned renderer. The tests then find each body part through
// PartCentre on the CPU and look at the pixel where that point lands in the picture.
class SkinnedDrawTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself or it would go on to build a scene without a window.
        if (IsSkipped()) return;
        // The model path given to Load below is relative to this folder, so the folder is set
        // first.
        ModelLibrary::SetAssetsFolder(AssetsDir());
        ModelLibrary::InstallLoaders();
        camera = MakeCamera({0.0f, 1.1f, 3.2f}, {0.0f, 0.9f, 0.0f});
        MakePrimitive(PrimitiveType::Plane, Vector3::Zero(), Color::Gray(), "Floor");
        sun = MakeSun({50.0f, 150.0f, 0.0f}, LightShadows::Hard);
        GameObject* go = GameObject::Create("Soldier");
        go->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f}); // facing the camera
        auto* instance = go->AddComponent<ModelInstance>();
        instance->model = ModelLibrary::Load("models/characters/soldier.glb");
        // A fatal failure here returns from SetUp, and gtest then leaves the test body out, so no
        // test runs with a null soldier or skin.
        ASSERT_TRUE(instance->Build());
        soldier = go;
        // The object was created with nothing but the ModelInstance, so there is a renderer to
        // find only after Build.
        skin = go->GetComponentInChildren<SkinnedMeshRenderer>();
        ASSERT_NE(skin, nullptr);
    }
    // The folder is static state that outlives the fixture, so it is cleared for whatever test
    // comes next.
    void TearDown() override { ModelLibrary::SetAssetsFolder({}); }

    /// The centre of the vertices that follow only `bone`, where the CPU path puts them now.
    Vector3 PartCentre(const std::string& bone) const {
        // If no bone has the name, -1 stays and the count check below reports the bone. There is
        // no break, so the last of several bones with the same name wins.
        int index = -1;
        for (std::size_t i = 0; i < skin->bones.size(); ++i)
            if (skin->bones[i] && skin->bones[i]->GetGameObject().GetName() == bone) index = static_cast<int>(i);
        const std::vector<Vector3> v = skin->GetSkinnedVertices();
        // Read in step with the skinned vertices: weights[i] belongs to v[i].
        const auto& weights = skin->GetMesh()->GetBoneWeights();
        Vector3 sum;
        int n = 0;
        // Only vertices whose first influence is this bone at more than 0.99 count. Those near a
        // joint are shared with a neighbouring bone and would pull the centre towards it.
        for (std::size_t i = 0; i < v.size(); ++i)
            if (weights[i].boneIndex[0] == index && weights[i].weight[0] > 0.99f) {
                sum += v[i];
                ++n;
            }
        EXPECT_GT(n, 0) << bone;
        // With no vertices the zero sum is returned rather than divided by zero; the expectation
        // above has already failed the test.
        return n ? sum / static_cast<float>(n) : sum;
    }

    Camera* camera = nullptr;
    Light* sun = nullptr;
    GameObject* soldier = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(SkinnedDrawTest, AWalkingSoldierIsSkinnedOnTheGpuWhereTheCpuPathPutsItAndCastsAShadow) {
    auto* animator = soldier->AddComponent<Animator>();
    const auto controller =
        AnimationAssetLoader::LoadController(AssetsDir() + "/models/characters/soldier.controller.json");
    ASSERT_TRUE(controller.Ok()) << controller.ErrorText();
    animator->runtimeAnimatorController = controller.asset;
    animator->SetFloat("Speed", 1.4f);

    std::vector<FrameImage> frames;
    std::vector<Vector3> knees;
    for (int phase = 0; phase < 2; ++phase) {
        // PartCentre reads the pose as it is now, so the picture is taken and the parts are looked
        // up before the next frames move the bones.
        engine.RunFrames(15); // a quarter of the walk cycle between pictures
        frames.push_back(Backend().ReadFrame());
        const FrameImage& frame = frames.back();
        for (const char* part : {"Chest", "LeftUpperLeg", "RightUpperLeg"}) {
            const Color32 p = PixelAt(frame, OnScreen(*camera, PartCentre(part)));
            // Only the chest has to be olive. The legs, whose names do not start with C, just have
            // to differ from the background.
            EXPECT_TRUE(part[0] == 'C' ? Olive(p) : !Near(p, kBackground, 20)) << part << " " << Describe(p);
        }
        knees.push_back(PartCentre("LeftLowerLeg"));
    }
    EXPECT_GT((knees[1] - knees[0]).Magnitude(), 0.05f) << "the leg swung between the pictures";
    int changed = 0;
    for (std::size_t i = 0; i < frames[0].pixels.size(); ++i) {
        const Color32 a = frames[0].pixels[i], b = frames[1].pixels[i];
        // The three channel differences are summed before the comparison: 10 in each gives 30 and
        // does not count, 11 in each gives 33 and does.
        changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30 ? 1 : 0;
    }
    EXPECT_GT(changed, 100) << "the picture shows the new pose";

    // The chest's shadow on the floor, along the sun's direction.
    const Vector3 chest = PartCentre("Chest");
    const Vector3 d = sun->GetTransform().GetForward();
    // The sun points down, so d.y is negative and the factor is the distance along the ray to the
    // floor at y = 0. A chest 1.2 m up with d.y = -0.75 gives 1.6, and 1.2 - 0.75 * 1.6 = 0.
    const Vector3 shadow = chest + d * (chest.y / -d.y);
    // Moved sideways only, so this is still a point on the floor, but beside the body's shadow.
    const Vector3 lit = shadow + Vector3{0.9f, 0.0f, 0.0f};
    const auto brightness = [](Color32 c) { return (c.r + c.g + c.b) / 3; };
    // The second picture is the one to use, as nothing has moved since it was taken and the chest
    // position above matches it.
    const Color32 dark = PixelAt(frames[1], OnScreen(*camera, shadow));
    const Color32 bright = PixelAt(frames[1], OnScreen(*camera, lit));
    // Integer arithmetic: with the lit floor at 120 the limit is 84, so the shadow may be 83 at
    // most.
    EXPECT_LT(brightness(dark), brightness(bright) * 7 / 10) << Describe(dark) << " vs " << Describe(bright);
}

TEST_F(SkinnedDrawTest, ARagdollOfBodiesOnTheBonesFallsAndThePictureShowsItsPose) {
    // Taken before the bones are touched; at the end this spot has to be empty.
    const Vector3 standingChest = PartCentre("Chest");
    // The box is 1 m thick with its centre 0.5 m down, so its top lies at y = 0, level with the
    // visible plane.
    GameObject::Find("Floor")->AddComponent<BoxCollider>()->center = {0.0f, -0.5f, 0.0f};
    GameObject::Find("Floor")->GetComponent<BoxCollider>()->size = {10.0f, 1.0f, 10.0f};
    // Two bodies: the pelvis and legs on the hips, the upper body on the chest, joined at the spine. Tipped a little
    // so that they fall.
    Transform* hips = soldier->GetTransform().Find("Hips");
    Transform* chest = soldier->GetTransform().Find("Hips/Spine/Chest");
    ASSERT_NE(hips, nullptr);
    ASSERT_NE(chest, nullptr);
    hips->SetLocalPosition(hips->GetLocalPosition() + Vector3{0.0f, 0.05f, 0.0f});
    hips->SetLocalEulerAngles({-12.0f, 0.0f, 0.0f});
    auto* legs = hips->GetGameObject().AddComponent<BoxCollider>();
    // Reaches from 0.025 m above the hips to 0.925 m below them, one box for both legs.
    legs->center = {0.0f, -0.45f, 0.0f};
    legs->size = {0.34f, 0.95f, 0.2f};
    auto* pelvis = hips->GetGameObject().AddComponent<Rigidbody>();
    pelvis->mass = 20.0f;
    auto* torso = chest->GetGameObject().AddComponent<BoxCollider>();
    torso->center = {0.0f, 0.2f, 0.0f};
    torso->size = {0.4f, 0.6f, 0.25f};
    chest->GetGameObject().AddComponent<Rigidbody>()->mass = 15.0f;
    auto* joint = chest->GetGameObject().AddComponent<CharacterJoint>();
    // The joint sits on the chest and ties it to the pelvis body, so the pelvis needs its
    // Rigidbody first. The anchor is in the chest's own space, 0.22 m below its origin.
    joint->connectedBody = pelvis;
    joint->anchor = {0.0f, -0.22f, 0.0f};
    for (int i = 0; i < 150; ++i)
        engine.StepWithFixedSteps(1);
    const FrameImage frame = Backend().ReadFrame();
    const Vector3 lyingChest = PartCentre("Chest");
    EXPECT_LT(lyingChest.y, 0.45f) << "the upper body lies near the floor";
    const Color32 lying = PixelAt(frame, OnScreen(*camera, lyingChest));
    EXPECT_TRUE(Olive(lying)) << "lying chest " << Describe(lying);
    const Color32 empty = PixelAt(frame, OnScreen(*camera, standingChest));
    // A mesh still drawn in its standing pose would pass the checks on the bones but show olive
    // here.
    EXPECT_FALSE(Olive(empty)) << "where the chest stood " << Describe(empty);
    // The renderer's bounds have to follow the bones as well, not stay around the pose the soldier
    // was built in.
    EXPECT_TRUE(skin->GetBounds().Contains(lyingChest));
}

} // namespace
} // namespace engine::test
