// Skinning on the CPU: where the vertices of a two-bone skin go as the bones move, the bounds that follow them, a
// missing bone, the baked mesh, and what the render read-out hands the window layer.

#include "RenderFixture.h"

#include "platform/render/RenderScene.h"
#include "platform/render/mesh/SkinnedMeshRenderer.h"

namespace engine::test {
namespace {

// A skeleton of two bones and a triangle bound to it, with the renderer on a third object away
// from both. The bones are placed first, because the bind poses are taken from where they stand.
class SkinnedMeshRendererTest : public RenderTest {
protected:
    void SetUp() override {
        root = &GameObject::Create("Root")->GetTransform();
        bone = &GameObject::Create("Bone")->GetTransform();
        // Keeping no world position makes the next line's (0, 1, 0) an offset from the root. With
        // the root at the origin it is the bone's world position too.
        bone->SetParent(root, false);
        bone->SetLocalPosition({0, 1, 0});
        GameObject* body = GameObject::Create("Body");
        body->GetTransform().SetPosition({5, 0, 0}); // skinned vertices do not follow the renderer's own object
        renderer = body->AddComponent<SkinnedMeshRenderer>();

        auto mesh = std::make_shared<Mesh>("Skin");
        // v0 on the root, v1 on the bone, v2 shared half and half.
        mesh->SetVertices({{0, 0, 0}, {1, 1, 0}, {0.5f, 1, 0}});
        mesh->SetTriangles({0, 1, 2});
        mesh->SetNormals({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
        // Slots left alone hold bone 0 with weight 0, so `onRoot` needs only a weight, and
        // `shared` uses slot 0 for the root and slot 1 for the bone.
        BoneWeight onRoot, onBone, shared;
        onRoot.weight[0] = 1.0f;
        onBone.boneIndex[0] = 1;
        onBone.weight[0] = 1.0f;
        shared.boneIndex[1] = 1;
        shared.weight[0] = shared.weight[1] = 0.5f;
        // The weights come after the vertices because the mesh accepts them only with one entry
        // per vertex.
        ASSERT_TRUE(mesh->SetBoneWeights({onRoot, onBone, shared}));
        // A bind pose is the bone's world-to-local matrix at rest. Multiplied by the bone's
        // unmoved local-to-world matrix it gives the identity, so the vertices stay as authored
        // until a bone moves.
        ASSERT_TRUE(mesh->SetBindposes({root->GetWorldToLocalMatrix(), bone->GetWorldToLocalMatrix()}));
        renderer->sharedMesh = mesh;
        // The order has to match the bone indices in the weights and the order of the bind poses:
        // 0 is the root, 1 the bone.
        renderer->bones = {root, bone};
        renderer->rootBone = root;
    }

    Transform* root = nullptr;
    Transform* bone = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshRendererTest, VerticesFollowTheirBonesByWeight) {
    struct Case {
        const char* what;
        Vector3 rootPosition;
        Vector3 boneEuler;
        Vector3 v0, v1, v2;
    };
    // In "bone turned", v1 lies (1, 0, 0) from the bone at (0, 1, 0); the turn makes that (0, 1,
    // 0), which puts it at (0, 2, 0). The root leaves v2 at (0.5, 1, 0) and the bone takes it to
    // (0, 1.5, 0), so half of each is (0.25, 1.25, 0).
    const Case cases[] = {
        {"bind pose", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {0.5f, 1, 0}},
        // 90 degrees about Z takes the bone's +X to +Y; the shared vertex ends half way between its two places.
        {"bone turned", {0, 0, 0}, {0, 0, 90}, {0, 0, 0}, {0, 2, 0}, {0.25f, 1.25f, 0}},
        {"whole skeleton moved", {2, 0, 0}, {0, 0, 90}, {2, 0, 0}, {2, 2, 0}, {2.25f, 1.25f, 0}},
    };
    for (const Case& c : cases) {
        // Each case sets both values, so no pose carries over from the case before.
        root->SetPosition(c.rootPosition);
        bone->SetLocalEulerAngles(c.boneEuler);
        const std::vector<Vector3> v = renderer->GetSkinnedVertices();
        ASSERT_EQ(v.size(), 3u);
        EXPECT_TRUE(Near(v[0], c.v0)) << c.what;
        EXPECT_TRUE(Near(v[1], c.v1)) << c.what;
        EXPECT_TRUE(Near(v[2], c.v2)) << c.what;
    }
}

TEST_F(SkinnedMeshRendererTest, BoundsFollowThePose) {
    const Bounds rest = renderer->GetBounds();
    EXPECT_NEAR(rest.Max().y, 1.0f, 1e-3f);
    bone->SetLocalEulerAngles({0, 0, 90});
    // The renderer's object stays at z = 0, so a box centred on z = 3 can only have come from the
    // bones.
    root->SetPosition({0, 0, 3});
    const Bounds posed = renderer->GetBounds();
    for (const Vector3& p : renderer->GetSkinnedVertices())
        EXPECT_TRUE(posed.Contains(p)) << p.ToString() << " outside " << posed.center.ToString();
    EXPECT_NEAR(posed.Max().y, 2.0f, 1e-3f) << "the turned bone reaches up";
    EXPECT_NEAR(posed.center.z, 3.0f, 1e-3f) << "the box moved with the skeleton, not with the renderer's object";
}

TEST_F(SkinnedMeshRendererTest, AMissingBoneHoldsItsVerticesInTheBindPoseOfTheRenderer) {
    bone->SetLocalEulerAngles({0, 0, 90});
    // The bone stays turned, but its entry is now empty, so the turn must no longer count. v1
    // hangs on this bone alone: its bound place (1, 1, 0) plus the object's (5, 0, 0) gives (6, 1,
    // 0).
    renderer->bones[1] = nullptr;
    // Relative to the renderer's object at (5, 0, 0), as bound.
    const std::vector<Vector3> v = renderer->GetSkinnedVertices();
    EXPECT_TRUE(Near(v[1], {6, 1, 0}));
    EXPECT_TRUE(renderer->GetBounds().Contains(v[1]));
}

TEST_F(SkinnedMeshRendererTest, BakeMeshWritesThePoseInTheRenderersSpace) {
    bone->SetLocalEulerAngles({0, 0, 90});
    Mesh baked;
    renderer->BakeMesh(baked);
    ASSERT_EQ(baked.GetVertexCount(), 3);
    // The posed vertex is at (0, 2, 0) in the world. The renderer's object is only moved, not
    // turned or scaled, so subtracting its position is enough to reach its space: (-5, 2, 0).
    EXPECT_TRUE(Near(baked.GetVertices()[1], Vector3{0, 2, 0} - Vector3{5, 0, 0}));
    EXPECT_TRUE(Near(baked.GetNormals()[1], {0, 1, 0})) << "normals turn with their bone";
    // The pose is already in the vertices, so the baked mesh carries no weights that would skin it
    // again.
    EXPECT_TRUE(baked.GetBoneWeights().empty());
    EXPECT_EQ(baked.GetTriangles(), (std::vector<int>{0, 1, 2}));
}

TEST_F(SkinnedMeshRendererTest, TheRenderReadOutCarriesTheBonePaletteAndPosedBounds) {
    // Draw items are listed per camera, so without one there would be no opaque list to look at.
    MakeCamera({0, 1, -6});
    bone->SetLocalEulerAngles({0, 0, 90});
    const RenderScene scene = RenderScene::Build();
    ASSERT_EQ(scene.GetCameras().size(), 1u);
    const auto& opaque = scene.GetCameras()[0].opaque;
    ASSERT_EQ(opaque.size(), 1u);
    const DrawItem& item = opaque[0];
    EXPECT_EQ(item.renderer, renderer);
    ASSERT_NE(item.bonePalette, nullptr);
    ASSERT_EQ(item.bonePalette->size(), 2u);
    // A palette entry joins the bone's matrix with its bind pose, so it takes a mesh vertex
    // straight to its world place. The renderer's own position at x = 5 has no part in it.
    EXPECT_TRUE(Near(item.bonePalette->at(1).MultiplyPoint3x4({1, 1, 0}), {0, 2, 0}));
    EXPECT_EQ(item.worldBounds, renderer->GetBounds());
    EXPECT_EQ(scene.GetShadowCasters().size(), 1u);
}

TEST(MeshBoneWeightsTest, WeightsAndBindPosesAreChecked) {
    LogCapture log;
    // The refusals below log errors on purpose, so they are kept off the console. The checks are
    // EXPECTs, which carry on after a failure, so the last line still switches the output back on.
    Log::SetStderrEnabled(false);
    Mesh mesh("Checked");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});
    BoneWeight bad;
    // The first index out of range: valid ones run from 0 to kMaxBones - 1.
    bad.boneIndex[0] = Mesh::kMaxBones;
    bad.weight[0] = 1.0f;
    EXPECT_FALSE(mesh.SetBoneWeights({BoneWeight{}}));      // one per vertex
    EXPECT_FALSE(mesh.SetBoneWeights({BoneWeight{}, bad})); // a bone past the palette
    EXPECT_FALSE(mesh.SetBindposes(std::vector<Matrix4x4>(Mesh::kMaxBones + 1)));
    // The message names the entry at fault, here the second one in the list.
    EXPECT_TRUE(log.Contains(LogType::Error, "boneWeights[1]"));
    EXPECT_TRUE(mesh.SetBoneWeights({BoneWeight{}, BoneWeight{}}));
    // One vertex is left against two weights, so the old weights cannot apply.
    mesh.SetVertices({{0, 0, 0}});
    EXPECT_TRUE(mesh.GetBoneWeights().empty()) << "weights that no longer match the vertices are dropped";
    Log::SetStderrEnabled(true);
}

} // namespace
} // namespace engine::test
