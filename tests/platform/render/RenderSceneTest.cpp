/*
 * Checks the snapshot that RenderScene::Build takes of the live objects: which cameras draw, what
 * each one sees and in what order, and which lights, shadow casters and surroundings go with them.
 * Tests place objects, call Build and compare the resulting lists, mostly by object name. Build
 * reads the state as it stands at the call, so whatever should appear has to be set up before it.
 * Most tests run no frames; the particle test needs them to get particles emitted.
 */
#include "RenderFixture.h"

#include "platform/render/Light.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/lines/LineRenderer.h"
#include "platform/render/mesh/DecalProjector.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/mesh/PrimitiveObject.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/render/post/PostProcessVolume.h"

#include <algorithm>

namespace engine::test {
namespace {

class RenderSceneTest : public RenderTest {
protected:
    // Returns the renderer so that a caller can go on to set its layer, shadow mode or enabled
    // state. The render mode goes on the cube's shared material, and the ordering test, which
    // mixes modes, relies on each cube having a material of its own.
    MeshRenderer* Cube(const std::string& name, const Vector3& at,
                       MaterialRenderMode mode = MaterialRenderMode::Opaque) {
        GameObject* go = CreatePrimitiveObject(PrimitiveType::Cube);
        go->SetName(name);
        go->GetTransform().SetPosition(at);
        auto* r = go->GetComponent<MeshRenderer>();
        r->GetSharedMaterial()->SetRenderMode(mode);
        return r;
    }
    // Keeps the order of the draw list, so comparing the names checks sorting as well as culling.
    static std::vector<std::string> Names(const std::vector<DrawItem>& items) {
        std::vector<std::string> out;
        for (const DrawItem& d : items)
            out.push_back(d.renderer->GetGameObject().GetName());
        return out;
    }
};

TEST_F(RenderSceneTest, EachCameraGetsWhatItsFrustumAndCullingMaskLetThrough) {
    Camera* main = MakeCamera();
    Camera* weapon = MakeCamera({}, {}, false, "WeaponCamera");
    // The weapon camera sees nothing but layer 9, while the main camera's mask is left at its
    // default, which lets that layer through too. The gun is therefore expected in both views.
    weapon->cullingMask = 1u << 9;
    weapon->depth = 1.0f;
    weapon->clearFlags = CameraClearFlags::Depth;
    Cube("Ahead", {0.0f, 0.0f, 10.0f});
    Cube("Behind", {0.0f, 0.0f, -10.0f});
    // Ten units ahead but 50 to the side, which puts it outside the frustum although it is in
    // front of the camera.
    Cube("Aside", {50.0f, 0.0f, 10.0f});
    Cube("Gun", {0.3f, -0.2f, 0.8f})->GetGameObject().SetLayer(9);
    Cube("Off", {0.0f, 0.0f, 5.0f})->SetEnabled(false);

    const RenderScene scene = RenderScene::Build();
    ASSERT_EQ(scene.GetCameras().size(), 2u);
    const CameraView& first = scene.GetCameras()[0];
    const CameraView& second = scene.GetCameras()[1];
    EXPECT_EQ(first.camera, main);
    // Behind and Aside fall to the frustum and Off to its disabled renderer. The gun at depth 0.8
    // comes before the cube at depth 10.
    EXPECT_EQ(Names(first.opaque), (std::vector<std::string>{"Gun", "Ahead"}));
    EXPECT_EQ(second.camera, weapon);
    EXPECT_EQ(Names(second.opaque), (std::vector<std::string>{"Gun"}));
    EXPECT_EQ(second.clearFlags, CameraClearFlags::Depth);

    const DrawItem& ahead = first.opaque[1];
    EXPECT_EQ(ahead.mesh, Mesh::GetSharedPrimitive(PrimitiveType::Cube).get());
    EXPECT_TRUE(Near(ahead.localToWorld.GetPosition(), {0.0f, 0.0f, 10.0f}));
    EXPECT_NEAR(ahead.viewDepth, 10.0f, 1e-4f);
    EXPECT_TRUE(first.view == main->GetWorldToCameraMatrix());
    EXPECT_FLOAT_EQ(first.pixelRect.width, 1280.0f);
}

TEST_F(RenderSceneTest, OpaqueGoesByQueueThenNearFirstAndTransparentFarFirst) {
    MakeCamera();
    Cube("FarSolid", {0.0f, 0.0f, 30.0f});
    Cube("NearSolid", {0.0f, 0.0f, 5.0f});
    // The fence is the nearest of all, yet it is expected last among the opaque items, because the
    // render queue of cutout materials is compared before distance.
    Cube("Fence", {0.0f, 0.0f, 2.0f}, MaterialRenderMode::Cutout);
    Cube("NearGlass", {0.0f, 0.0f, 8.0f}, MaterialRenderMode::Transparent);
    Cube("FarGlass", {0.0f, 0.0f, 20.0f}, MaterialRenderMode::Transparent);
    const RenderScene scene = RenderScene::Build();
    const CameraView& v = scene.GetCameras().at(0);
    EXPECT_EQ(Names(v.opaque), (std::vector<std::string>{"NearSolid", "FarSolid", "Fence"}));
    // Transparent surfaces blend over what is already drawn, so the far one at 20 has to come
    // before the near one at 8.
    EXPECT_EQ(Names(v.transparent), (std::vector<std::string>{"FarGlass", "NearGlass"}));
}

// The cameras are created in an order that differs from the expected one, so creation order cannot
// pass for sorting.
TEST_F(RenderSceneTest, RenderTextureCamerasDrawFirstThenTheScreenByDepth) {
    Camera* hud = MakeCamera({}, {}, false, "Hud");
    hud->depth = 5.0f;
    Camera* world = MakeCamera({}, {}, true, "World");
    world->depth = -1.0f;
    Camera* scope = MakeCamera({}, {}, false, "Scope");
    scope->depth = 10.0f;
    scope->targetTexture = std::make_shared<RenderTexture>(256, 256);
    Camera* minimap = MakeCamera({}, {}, false, "Minimap");
    minimap->depth = 3.0f;
    minimap->targetTexture = std::make_shared<RenderTexture>(128, 128, 0);

    const RenderScene scene = RenderScene::Build();
    std::vector<const Camera*> order;
    for (const CameraView& v : scene.GetCameras())
        order.push_back(v.camera);
    // Having a target texture outranks depth: scope has the highest depth of all, 10, and still
    // draws before both screen cameras. Within each group the lower depth goes first, 3 then 10,
    // and -1 then 5.
    EXPECT_EQ(order, (std::vector<const Camera*>{minimap, scope, world, hud}));
    EXPECT_EQ(scene.GetCameras()[0].target, minimap->targetTexture.get());
    EXPECT_FLOAT_EQ(scene.GetCameras()[0].pixelRect.width, 128.0f);
    // A null target stands for the screen.
    EXPECT_EQ(scene.GetCameras()[2].target, nullptr);
}

TEST_F(RenderSceneTest, ShadowSettingsDecideWhereARendererAppears) {
    MakeCamera();
    Cube("Normal", {0.0f, 0.0f, 10.0f});
    Cube("Body", {1.0f, 0.0f, 10.0f})->shadowCastingMode = ShadowCastingMode::ShadowsOnly;
    Cube("Glow", {-1.0f, 0.0f, 10.0f})->shadowCastingMode = ShadowCastingMode::Off;
    Cube("OutOfView", {0.0f, 0.0f, -10.0f});
    const RenderScene scene = RenderScene::Build();
    auto drawn = Names(scene.GetCameras()[0].opaque);
    // Sorted by name because this test is about which objects appear, not about their order.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Glow", "Normal"}));
    auto casters = Names(scene.GetShadowCasters());
    std::sort(casters.begin(), casters.end());
    // The cube behind the camera still casts, since its shadow can fall into view, so casters are
    // not culled by the camera. Body appears here but is not drawn, and Glow is the other way
    // round.
    EXPECT_EQ(casters, (std::vector<std::string>{"Body", "Normal", "OutOfView"}));
}

TEST_F(RenderSceneTest, SubMeshesDrawWithTheMaterialOfTheirSlot) {
    MakeCamera();
    MeshRenderer* r = Cube("Crate", {0.0f, 0.0f, 10.0f});
    auto mesh = Mesh::CreatePrimitive(PrimitiveType::Cube);
    // Taken as a copy before the sub-meshes are set up, because the calls below rewrite the mesh's
    // own triangle lists.
    const std::vector<int> all = mesh->GetTriangles();
    mesh->SetSubMeshCount(3);
    mesh->SetTriangles(std::vector<int>(all.begin(), all.begin() + 18), 0);
    mesh->SetTriangles(std::vector<int>(all.begin() + 18, all.end()), 1); // sub-mesh 2 stays empty
    r->GetComponent<MeshFilter>()->sharedMesh = mesh;
    auto wood = std::make_shared<Material>();
    r->sharedMaterials = {wood}; // nothing for sub-mesh 1
    const RenderScene scene = RenderScene::Build();
    const auto& opaque = scene.GetCameras()[0].opaque;
    // Three sub-meshes give two items: the empty one is skipped, while the one without a material
    // in its slot is kept and carries a null material.
    ASSERT_EQ(opaque.size(), 2u);
    EXPECT_EQ(opaque[0].subMesh, 0);
    EXPECT_EQ(opaque[0].material, wood.get());
    EXPECT_EQ(opaque[1].subMesh, 1);
    EXPECT_EQ(opaque[1].material, nullptr);
}

TEST_F(RenderSceneTest, ParticlesBecomeQuadsFacingTheCamera) {
    Camera* cam = MakeCamera({0.0f, 2.0f, -5.0f}, Quaternion::Euler(10.0f, 30.0f, 0.0f));
    GameObject* go = GameObject::Create("Sparks");
    // Inactive during setup so that activation starts the system with these settings. Play is not
    // called anywhere here, so the test relies on playOnAwake being on by default.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->useAutoRandomSeed = false;
    ps->shape.shapeType = ParticleSystemShapeType::Sphere;
    ps->main.startSpeed = 0.5f;
    ps->main.startSize = 0.4f;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 3, 1, 0.01f, 1.0f}};
    ps->material = std::make_shared<Material>("Particles");
    // Placed 6 units ahead in the camera's own space, so it is in view in spite of the camera's
    // tilt and turn.
    go->GetTransform().SetPosition(cam->GetTransform().TransformPoint({0.0f, 0.0f, 6.0f}));
    go->SetActive(true);
    // The first frame emits the burst and the second moves the particles off the emitter. Nothing
    // runs between here and Build, so the particle positions read below match the quads.
    Frames(2);

    const RenderScene scene = RenderScene::Build();
    const auto& items = scene.GetCameras()[0].particles;
    ASSERT_EQ(items.size(), 1u);
    const VertexStrip& q = items[0].quads;
    EXPECT_EQ(items[0].material, ps->material.get());
    // Each of the 3 particles takes 4 vertices and 6 indices, that is, two triangles.
    ASSERT_EQ(q.vertices.size(), 12u);
    ASSERT_EQ(q.indices.size(), 18u);
    const Vector3 eye = cam->GetTransform().GetPosition();
    for (std::size_t i = 0; i < 3; ++i) {
        const Vector3 centre = ps->GetWorldPosition(ps->GetParticles()[i]);
        const Vector3 bl = q.vertices[4 * i].position;
        // Vertices 0 and 2 of a quad are opposite corners, so their midpoint is the particle's
        // centre. Vertices 0 and 3 share an edge, whose length is the start size of 0.4.
        const Vector3 tr = q.vertices[4 * i + 2].position;
        EXPECT_TRUE(Near((bl + tr) * 0.5f, centre, 1e-4f));
        EXPECT_NEAR(Vector3::Distance(bl, q.vertices[4 * i + 3].position), 0.4f, 1e-4f);
        // The quad lies square to the view direction and winds clockwise as the camera sees it.
        EXPECT_NEAR(Vector3::Dot(tr - bl, cam->GetTransform().GetForward()), 0.0f, 1e-4f);
    }
    for (std::size_t i = 0; i < q.indices.size(); i += 3) {
        const Vector3 a = q.vertices[static_cast<std::size_t>(q.indices[i])].position;
        const Vector3 b = q.vertices[static_cast<std::size_t>(q.indices[i + 1])].position;
        const Vector3 c = q.vertices[static_cast<std::size_t>(q.indices[i + 2])].position;
        // The cross product of two edges gives the triangle's facing. A positive product with the
        // direction to the eye means that it faces the camera, and swapping two indices would flip
        // the sign.
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), eye - a), 0.0f);
    }
}

TEST_F(RenderSceneTest, LinesDecalsLightsAndPostProcessingAreReadOutToo) {
    Camera* cam = MakeCamera();
    auto* line = GameObject::Create("Laser")->AddComponent<LineRenderer>();
    line->SetPositions({{0.0f, -0.2f, 1.0f}, {0.0f, 0.0f, 30.0f}});
    auto* hidden = GameObject::Create("BehindLaser")->AddComponent<LineRenderer>();
    // Lies wholly behind the camera, so it must be culled, leaving a single strip.
    hidden->SetPositions({{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -30.0f}});

    auto* decal = GameObject::Create("Hole")->AddComponent<DecalProjector>();
    decal->material = std::make_shared<Material>("Unlit");
    // The surface point, its normal and a turn of 45 degrees. The normal points back at the
    // camera, and both point and normal must be readable again from the resulting transform.
    decal->Place({0.0f, 0.0f, 12.0f}, Vector3::Back(), 45.0f);
    EXPECT_TRUE(Near(decal->GetSurfaceNormal(), Vector3::Back(), 1e-5f));
    EXPECT_TRUE(Near(decal->GetSurfacePoint(), {0.0f, 0.0f, 12.0f}));

    GameObject* sun = GameObject::Create("Sun");
    // Pitching by 90 degrees turns the light's forward axis straight down, which is the direction
    // expected in the scene.
    sun->GetTransform().SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = -2.0f; // reported and read out as 0
    light->shadows = LightShadows::Soft;

    GameObject::Create("Death")->AddComponent<PostProcessVolume>()->profile.colorCurves.grayscale = true;

    const RenderScene scene = RenderScene::Build();
    const CameraView& v = scene.GetCameras()[0];
    ASSERT_EQ(v.strips.size(), 1u);
    EXPECT_EQ(v.strips[0].renderer, line);
    // Two line points widen into a ribbon with two vertices each.
    EXPECT_EQ(v.strips[0].strip.vertices.size(), 4u);
    ASSERT_EQ(v.decals.size(), 1u);
    EXPECT_TRUE(Near(v.decals[0].projection.GetPosition(), {0.0f, 0.0f, 12.0f}));
    ASSERT_EQ(scene.GetLights().size(), 1u);
    const LightItem& l = scene.GetLights()[0];
    EXPECT_EQ(l.type, LightType::Directional);
    EXPECT_TRUE(Near(l.direction, Vector3::Down(), 1e-5f));
    EXPECT_FLOAT_EQ(l.intensity, 0.0f);
    EXPECT_EQ(l.shadows, LightShadows::Soft);
    EXPECT_TRUE(log.Contains(LogType::Error, "Light 'Sun': intensity -2 is below 0"));
    EXPECT_TRUE(v.postProcess.grayscale);
    (void)cam;
}

TEST_F(RenderSceneTest, IsVisibleAsksTheMainCamera) {
    MeshRenderer* ahead = Cube("Ahead", {0.0f, 0.0f, 10.0f});
    MeshRenderer* behind = Cube("Behind", {0.0f, 0.0f, -10.0f});
    MeshRenderer* hiddenLayer = Cube("Ghost", {1.0f, 0.0f, 10.0f});
    // On layer 4, which the main camera created below masks out. The cube stands in view, so the
    // mask alone decides the result.
    hiddenLayer->GetGameObject().SetLayer(4);
    EXPECT_FALSE(ahead->IsVisible());   // no main camera yet
    MakeCamera({}, {}, false, "Other"); // sees everything, but is not the main camera
    EXPECT_FALSE(ahead->IsVisible());
    Camera* main = MakeCamera();
    main->cullingMask = ~(1u << 4);
    EXPECT_TRUE(ahead->IsVisible());
    EXPECT_FALSE(behind->IsVisible());
    EXPECT_FALSE(hiddenLayer->IsVisible());
    // Turning the camera swaps the answers for the cubes ahead and behind without a new scene
    // being built, so visibility follows the camera's current transform.
    main->GetTransform().SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f)); // turn round
    EXPECT_FALSE(ahead->IsVisible());
    EXPECT_TRUE(behind->IsVisible());
    behind->SetEnabled(false);
    EXPECT_FALSE(behind->IsVisible());
}

TEST_F(RenderSceneTest, TheLastRenderSettingsSwitchedOnGivesTheSkyAndAmbientLight) {
    MakeCamera();
    // Builds a new scene on every call, so each check sees the components as they are at that
    // moment.
    const auto ambient = [] { return RenderScene::Build().GetEnvironment().ambientLight; };
    const Environment defaults;
    EXPECT_EQ(ambient(), defaults.ambientLight) << "none: the defaults";

    const auto make = [](const char* name, const Color& light) {
        auto* s = GameObject::Create(name)->AddComponent<RenderSettings>();
        s->ambientLight = light;
        return s;
    };
    RenderSettings* day = make("Day", Color::White());
    RenderSettings* night = make("Night", Color::Blue());
    night->skyZenithColor = Color::Black();
    // Night was switched on after Day and so supplies the values. It sets the ambient light and
    // the zenith color, and the horizon must still match a default Environment.
    const Environment e = RenderScene::Build().GetEnvironment();
    EXPECT_EQ(e.ambientLight, Color::Blue());
    EXPECT_EQ(e.skyZenithColor, Color::Black());
    EXPECT_EQ(e.skyHorizonColor, defaults.skyHorizonColor) << "what it leaves alone keeps the default";

    night->SetEnabled(false);
    EXPECT_EQ(ambient(), Color::White()) << "the one before it applies again";
    night->SetEnabled(true);
    // Switching Day off and on moves it behind Night in the switch-on order, so it wins although
    // it was created first.
    day->SetEnabled(false);
    day->SetEnabled(true);
    EXPECT_EQ(ambient(), Color::White()) << "switched on last";
    // Deactivating the objects takes both components out just as disabling them does, and the
    // defaults come back.
    day->GetGameObject().SetActive(false);
    night->GetGameObject().SetActive(false);
    EXPECT_EQ(ambient(), defaults.ambientLight);
}

TEST_F(RenderSceneTest, NothingToReadWithoutCameras) {
    Cube("Lonely", Vector3::Zero());
    const RenderScene scene = RenderScene::Build();
    EXPECT_TRUE(scene.GetCameras().empty());
    // Shadow casters are gathered once for the scene and not per camera, so the cube is listed
    // even with no camera to draw it.
    EXPECT_EQ(scene.GetShadowCasters().size(), 1u);
}

} // namespace
} // namespace engine::test
