// The 3D part of the frame: lit primitives and their shadows, camera order and clear flags, render-texture
// targets, the grayscale grading, decals, ribbons, debug wireframes and re-uploads of edited assets.

#include "WindowFixture.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/lines/LineRenderer.h"
#include "platform/render/material/RenderTexture.h"
#include "platform/render/mesh/DecalProjector.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/render/post/PostProcessVolume.h"

#include <memory>

namespace engine::test {
namespace {

class SceneDrawTest : public WindowTest {};

// Unweighted mean of the three channels, rounded down: (200, 100, 50) gives 116. Alpha plays no
// part.
int Brightness(Color32 c) {
    return (c.r + c.g + c.b) / 3;
}

TEST_F(SceneDrawTest, PrimitivesShowTheirColoursOnALitFloorWithShadows) {
    const FixtureScene s = BuildFixtureScene();
    engine.RunFrames(2);
    const FrameImage frame = Backend().ReadFrame();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);

    struct Case {
        const char* what;
        Vector3 world;
        bool (*test)(Color32);
    };
    // Each world point is projected through the scene's camera and the pixel there is judged by
    // colour family rather than exact value, since lighting changes the shade. The object centres
    // lie inside the solids, so the pixel shows the surface in front of them.
    const Case cases[] = {
        {"red cube's centre", {-1.8f, 0.5f, 0.0f}, Reddish},
        {"green sphere's centre", {0.0f, 0.5f, 0.0f}, Greenish},
        {"blue cylinder's centre", {1.8f, 1.0f, 0.0f}, Bluish},
        {"floor in front of the cube", {-1.8f, 0.0f, -1.5f}, Greyish},
    };
    for (const Case& c : cases) {
        const Color32 p = PixelAt(frame, OnScreen(*s.camera, c.world));
        EXPECT_TRUE(c.test(p)) << c.what << " is " << Describe(p);
    }

    // The floor point of the last case again, now with a minimum brightness, so that a floor which
    // is grey but barely lit fails too.
    const Color32 lit = PixelAt(frame, OnScreen(*s.camera, {-1.8f, 0.0f, -1.5f}));
    EXPECT_GT(Brightness(lit), 90) << "lit grey: " << Describe(lit);

    // What no object covers is the camera's clear colour.
    EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight - 3), kBackground, 3)) << Describe(frame.At(kWidth / 2, kHeight - 3));
}

// Compares a floor point that the cube should shade with one in the open, both taken from the same
// frame, once for each shadow mode.
TEST_F(SceneDrawTest, ShadowsFallAwayFromTheSunWhenItCastsThem) {
    const FixtureScene s = BuildFixtureScene();
    const Vector3 sunDirection = s.sun->GetTransform().GetForward();
    const Vector3 cubeTop{-1.8f, 1.0f, 0.0f};
    // Follows the sun's ray from the middle of the cube's top down to the floor at y = 0. With a
    // direction of (0, -0.5, 0.87) the factor is 1 / 0.5 = 2 and the point lands at (-1.8, 0,
    // 1.74). The sun has to point downwards: a y of zero would divide by zero, and a positive one
    // would put the point on the wrong side.
    const Vector3 shadow = cubeTop + sunDirection * (cubeTop.y / -sunDirection.y);
    struct Case {
        LightShadows shadows;
        bool dark;
    };
    for (const Case c :
         {Case{LightShadows::Hard, true}, Case{LightShadows::Soft, true}, Case{LightShadows::None, false}}) {
        s.sun->shadows = c.shadows;
        engine.RunFrames(1);
        const FrameImage frame = Backend().ReadFrame();
        const Color32 lit = PixelAt(frame, OnScreen(*s.camera, {-1.8f, 0.0f, -1.5f}));
        const Color32 shaded = PixelAt(frame, OnScreen(*s.camera, shadow));
        EXPECT_TRUE(Greyish(shaded)) << Describe(shaded);
        // Dark means below 60% of the open floor's brightness: with a lit value of 120 the limit
        // is 72. Comparing against c.dark checks both ways, so LightShadows::None fails if the
        // point is still that dark.
        EXPECT_EQ(Brightness(shaded) < Brightness(lit) * 6 / 10, c.dark)
            << static_cast<int>(c.shadows) << ": shadow " << Describe(shaded) << ", lit " << Describe(lit);
    }
}

// A second camera covers the bottom-right corner and draws no objects, so the corner pixel reveals
// what its clear did to the image already there. A solid colour replaces it with magenta, while a
// depth clear leaves the main camera's colours standing.
TEST_F(SceneDrawTest, LaterCamerasDrawOverEarlierOnesAsTheirClearFlagsSay) {
    const FixtureScene s = BuildFixtureScene();
    GameObject* go = GameObject::Create("Corner");
    go->GetTransform().SetPosition({0.0f, 30.0f, 0.0f});
    go->GetTransform().LookAt(Vector3::Zero());
    Camera* corner = go->AddComponent<Camera>();
    // The higher depth makes this camera draw after the main one. Drawn earlier, its magenta would
    // be covered by the main camera's image.
    corner->depth = 1.0f;
    corner->rect = {0.75f, 0.0f, 0.25f, 0.25f};
    corner->backgroundColor = Color::Magenta();
    corner->cullingMask = 0; // draws nothing: only its clear shows

    struct Case {
        CameraClearFlags flags;
        bool magentaInCorner;
    };
    for (const Case c : {Case{CameraClearFlags::SolidColor, true}, Case{CameraClearFlags::Depth, false}}) {
        corner->clearFlags = c.flags;
        engine.RunFrames(1);
        const FrameImage frame = Backend().ReadFrame();
        // Rows count from the bottom, so this is a pixel near the bottom-right corner, inside the
        // rect that starts at three quarters of the width.
        const Color32 inCorner = frame.At(kWidth - 10, 10);
        EXPECT_EQ(Near(inCorner, Color::Magenta(), 3), c.magentaInCorner) << Describe(inCorner);
        // Outside its rect the corner camera changes nothing: the main camera's floor is there.
        EXPECT_TRUE(Greyish(frame.At(10, 10))) << Describe(frame.At(10, 10));
    }
    (void)s;
}

TEST_F(SceneDrawTest, TheSkyboxClearDrawsASkyThatIsBlueAboveAndPaleAtTheHorizon) {
    // Eye and target share the same height, so the view is level and the horizon falls on the
    // middle row of the frame.
    Camera* camera = MakeCamera({0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 10.0f});
    camera->clearFlags = CameraClearFlags::Skybox;
    engine.RunFrames(1);
    const FrameImage frame = Backend().ReadFrame();
    const Color32 high = frame.At(kWidth / 2, kHeight - 2), horizon = frame.At(kWidth / 2, kHeight / 2);
    // Blue has to lead red clearly at the top. The horizon is then told apart by its red channel,
    // which rises as the sky pales.
    EXPECT_GT(high.b, high.r + 60) << Describe(high);
    EXPECT_GT(horizon.r, high.r + 40) << "paler toward the horizon: " << Describe(horizon) << " vs " << Describe(high);
}

// Takes the same three pixels under the defaults, under a RenderSettings component and after that
// component is disabled, so the last set shows whether its values linger.
TEST_F(SceneDrawTest, RenderSettingsColourTheSkyAndTheAmbientLight) {
    // Level with the horizon: the top rows lean to the zenith colour, the bottom rows to the ground's. A white lit
    // quad with no light on it shows the ambient light alone.
    Camera* camera = MakeCamera({0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 10.0f});
    camera->clearFlags = CameraClearFlags::Skybox;
    MakePrimitive(PrimitiveType::Quad, {0.0f, 1.0f, 3.0f}, Color::White(), "Wall");
    struct Sample {
        Color32 top, bottom, wall;
    };
    // Renders a new frame before reading, so changes to the settings have to be made before the
    // call. The camera is captured by reference and must not move between samples.
    const auto sample = [&] {
        engine.RunFrames(1);
        const FrameImage frame = Backend().ReadFrame();
        return Sample{frame.At(kWidth / 2, kHeight - 2), frame.At(kWidth / 2, 1),
                      PixelAt(frame, OnScreen(*camera, {0.0f, 1.0f, 3.0f}))};
    };
    const Sample defaults = sample();
    // With no RenderSettings in the scene, the wall must match the ambient light of a default
    // Environment. The wall is white, so it shows that light unchanged.
    EXPECT_TRUE(Near(defaults.wall, Environment{}.ambientLight, 3)) << Describe(defaults.wall);

    auto* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
    // Zenith and horizon get the same red, so the top row is red wherever it falls in the gradient
    // and can be compared tightly. The bottom row lies between the red horizon and the green
    // ground, which is why it is only tested for being greenish.
    settings->skyZenithColor = Color::Red();
    settings->skyHorizonColor = Color::Red();
    settings->skyGroundColor = Color::Green();
    settings->ambientLight = Color(0.5f, 0.1f, 0.7f);
    const Sample own = sample();
    EXPECT_TRUE(Near(own.top, Color::Red(), 3)) << Describe(own.top);
    EXPECT_TRUE(Greenish(own.bottom)) << "red at the horizon, green below: " << Describe(own.bottom);
    EXPECT_TRUE(Near(own.wall, Color(0.5f, 0.1f, 0.7f), 3)) << Describe(own.wall);

    settings->SetEnabled(false); // back to the look without any
    const Sample again = sample();
    // Exact equality, without a tolerance: the scene is the same as in the first sample, so even a
    // small remnant of the custom settings counts as a failure.
    EXPECT_EQ(again.top, defaults.top) << Describe(again.top);
    EXPECT_EQ(again.bottom, defaults.bottom) << Describe(again.bottom);
    EXPECT_EQ(again.wall, defaults.wall) << Describe(again.wall);
}

// The second camera looks at a yellow cube 100 m away from the main scene, against magenta. Both
// colours must turn up in the texture, and no magenta may reach the screen.
TEST_F(SceneDrawTest, ARenderTextureCameraDrawsIntoItsTargetAndNotOnTheScreen) {
    const FixtureScene s = BuildFixtureScene();
    MeshRenderer* yellow = MakePrimitive(PrimitiveType::Cube, {100.0f, 0.0f, 0.0f}, Color::Yellow(), "Far");
    // Unlit keeps the yellow free of shading, so the texture can be checked to within 2 per
    // channel.
    yellow->GetMaterial().SetShader("Unlit");
    GameObject* go = GameObject::Create("Scope");
    go->GetTransform().SetPosition({100.0f, 0.0f, -3.0f});
    Camera* scope = go->AddComponent<Camera>();
    scope->clearFlags = CameraClearFlags::SolidColor;
    scope->backgroundColor = Color::Magenta();
    scope->targetTexture = std::make_shared<RenderTexture>(64, 48);
    engine.RunFrames(1);

    const FrameImage target = Backend().ReadRenderTexture(*scope->targetTexture);
    ASSERT_EQ(target.width, 64);
    ASSERT_EQ(target.height, 48);
    // The middle of the 64 by 48 target shows the cube. The corner pixel checked next lies beside
    // it and shows the clear colour.
    EXPECT_TRUE(Near(target.At(32, 24), Color::Yellow(), 2)) << Describe(target.At(32, 24));
    EXPECT_TRUE(Near(target.At(1, 1), Color::Magenta(), 2)) << Describe(target.At(1, 1));
    const FrameImage screen = Backend().ReadFrame();
    // Searches the whole screen, because a stray clear could land anywhere and not just in a 64 by
    // 48 area.
    EXPECT_EQ(Count(screen, 0, 0, kWidth, kHeight, [](Color32 c) { return Near(c, Color::Magenta(), 3); }), 0);
    // The main camera must still have drawn its own view in the same frame.
    EXPECT_TRUE(Reddish(PixelAt(screen, OnScreen(*s.camera, {-1.8f, 0.5f, 0.0f}))));
}

TEST_F(SceneDrawTest, GrayscaleDrainsTheCameraImageButNotTheUi) {
    const FixtureScene s = BuildFixtureScene();
    PostProcessVolume* volume = GameObject::Create("Death")->AddComponent<PostProcessVolume>();
    volume->profile.colorCurves.grayscale = true;
    engine.RunFrames(1);
    const FrameImage frame = Backend().ReadFrame();
    const Color32 cube = PixelAt(frame, OnScreen(*s.camera, {-1.8f, 0.5f, 0.0f}));
    EXPECT_TRUE(Greyish(cube)) << Describe(cube);
    // A pass that wrote plain black might also count as grey, so a little brightness is required.
    EXPECT_GT(Brightness(cube), 15) << "grey, not black: " << Describe(cube);
    // A UI panel pixel near the top-left corner. It must keep its exact colour, which shows that
    // the grading was not applied to the UI.
    EXPECT_TRUE(Near(frame.At(12, kHeight - 13), kPanel, 3)) << Describe(frame.At(12, kHeight - 13));

    // Switching the volume off must bring the red back in the next frame, so the grading may not
    // outlive its component.
    volume->SetEnabled(false);
    engine.RunFrames(1);
    EXPECT_TRUE(Reddish(PixelAt(Backend().ReadFrame(), OnScreen(*s.camera, {-1.8f, 0.5f, 0.0f}))));
}

TEST_F(SceneDrawTest, EachCameraSwitchesItsOwnGrayscaleWhileAGlobalVolumeGradesThemAll) {
    // The main camera draws the left half of the screen, a kill camera the right half; each looks at the red cube
    // and carries its own colour curves.
    const FixtureScene s = BuildFixtureScene();
    s.camera->rect = {0.0f, 0.0f, 0.5f, 1.0f};
    Camera* kill = MakeCamera({-1.8f, 2.0f, -4.0f}, {-1.8f, 0.5f, 0.0f});
    kill->GetGameObject().SetTag("Untagged");
    kill->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    // Drawn after the main camera. The two rects meet at half the width without overlapping, so
    // neither camera paints over the other.
    kill->depth = 1.0f;
    // Puts a volume on the camera's own object and limits it to that camera. Without
    // ownCameraOnly, one camera's switch would also turn the other half grey.
    auto ownCurves = [](Camera& camera) {
        PostProcessVolume* v = camera.GetGameObject().AddComponent<PostProcessVolume>();
        v->ownCameraOnly = true;
        return v;
    };
    PostProcessVolume* mainCurves = ownCurves(*s.camera);
    PostProcessVolume* killCurves = ownCurves(*kill);
    PostProcessVolume* global = GameObject::Create("Death")->AddComponent<PostProcessVolume>();
    global->profile.colorCurves.grayscale = true;
    global->SetEnabled(false);

    struct Case {
        const char* what;
        bool mainGrey;
        bool killGrey;
        bool globalOn;
    };
    // The columns are the main camera's switch, the kill camera's switch and the global volume. In
    // the last row both own switches are off, so any grey there comes from the global volume
    // alone.
    const Case cases[] = {
        {"neither", false, false, false},
        {"main only", true, false, false},
        {"kill camera only", false, true, false},
        {"both", true, true, false},
        {"a global volume over both", false, false, true},
    };
    for (const Case& c : cases) {
        // All three switches are set for each case, so nothing carries over from the case before.
        mainCurves->profile.colorCurves.grayscale = c.mainGrey;
        killCurves->profile.colorCurves.grayscale = c.killGrey;
        global->SetEnabled(c.globalOn);
        engine.RunFrames(1);
        const FrameImage frame = Backend().ReadFrame();
        const Color32 left = PixelAt(frame, OnScreen(*s.camera, {-1.8f, 0.5f, 0.0f}));
        const Color32 right = PixelAt(frame, OnScreen(*kill, {-1.8f, 0.5f, 0.0f}));
        // Guards the samples: both cameras look at the same cube, so its projected position must
        // fall in the half that belongs to the camera being tested. Otherwise the pixel would say
        // something about the other camera.
        ASSERT_LT(OnScreen(*s.camera, {-1.8f, 0.5f, 0.0f}).x, kWidth / 2);
        ASSERT_GT(OnScreen(*kill, {-1.8f, 0.5f, 0.0f}).x, kWidth / 2);
        const bool leftGrey = c.mainGrey || c.globalOn;
        const bool rightGrey = c.killGrey || c.globalOn;
        EXPECT_TRUE(leftGrey ? Greyish(left) : Reddish(left)) << c.what << ": main camera " << Describe(left);
        EXPECT_TRUE(rightGrey ? Greyish(right) : Reddish(right)) << c.what << ": kill camera " << Describe(right);
    }
}

// Puts a decal, a stack of particles and a ribbon at known places, then samples inside each one
// and just beyond its edge, so that both position and size are checked.
TEST_F(SceneDrawTest, DecalsRibbonsAndParticlesPaintWhereThePoseSays) {
    Camera* camera = MakeCamera({0.0f, 3.0f, -7.0f}, {0.0f, 0.5f, 0.0f});
    MakePrimitive(PrimitiveType::Plane, Vector3::Zero(), Color::Gray(), "Floor");
    MakeSun({50.0f, 0.0f, 0.0f});
    auto mark = std::make_shared<Material>("Unlit");
    mark->SetColor(Color::Red());
    DecalProjector* decal = GameObject::Create("Scorch")->AddComponent<DecalProjector>();
    decal->material = mark;
    // One metre square on the floor and 0.4 deep. From the centre at z = 0 it reaches 0.5 m, so
    // the sample at z = 1.2 must show bare floor.
    decal->size = {1.0f, 1.0f, 0.4f};
    decal->Place({-1.5f, 0.0f, 0.0f}, Vector3::Up());
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    ParticleSystem* particles = sparks->AddComponent<ParticleSystem>();
    particles->shape.enabled = false; // every particle at the system's origin
    // Without speed the particles stay where they are emitted, so all three overlap at (0, 2, 0)
    // and that point can be sampled after a frame.
    particles->main.startSpeed = 0.0f;
    particles->main.startSize = 0.6f;
    particles->main.startColor = Color::Yellow();
    particles->material = std::make_shared<Material>("Particles");
    particles->Emit(3);
    LineRenderer* line = GameObject::Create("Laser")->AddComponent<LineRenderer>();
    // The ribbon runs level at y = 1, and x = 1.5 is its midpoint. At 0.3 m wide it covers heights
    // from about 0.85 to 1.15, so the sample at 1.35 misses it.
    line->SetPositions({{0.5f, 1.0f, 0.0f}, {2.5f, 1.0f, 0.0f}});
    line->startWidth = line->endWidth = 0.3f;
    line->startColor = line->endColor = Color::Cyan();
    engine.RunFrames(1);

    const FrameImage frame = Backend().ReadFrame();
    EXPECT_TRUE(Reddish(PixelAt(frame, OnScreen(*camera, {-1.5f, 0.0f, 0.0f}))));
    EXPECT_TRUE(Greyish(PixelAt(frame, OnScreen(*camera, {-1.5f, 0.0f, 1.2f})))) << "the decal's box ends";
    EXPECT_TRUE(Near(PixelAt(frame, OnScreen(*camera, {1.5f, 1.0f, 0.0f})), Color::Cyan(), 3));
    EXPECT_TRUE(Near(PixelAt(frame, OnScreen(*camera, {0.0f, 2.0f, 0.0f})), Color::Yellow(), 3))
        << Describe(PixelAt(frame, OnScreen(*camera, {0.0f, 2.0f, 0.0f})));
    // The particles reach 0.3 m from their centre, and this point is 0.5 m above it. The wide
    // tolerance of 60 makes the negative check stricter, since even a yellowish pixel fails.
    EXPECT_FALSE(Near(PixelAt(frame, OnScreen(*camera, {0.0f, 2.5f, 0.0f})), Color::Yellow(), 60)) << "0.6 m across";
    EXPECT_FALSE(Near(PixelAt(frame, OnScreen(*camera, {1.5f, 1.35f, 0.0f})), Color::Cyan(), 60))
        << "the ribbon is 0.3 m wide";
}

TEST_F(SceneDrawTest, DebugWireframesShowOnlyWhileSwitchedOn) {
    Camera* camera = MakeCamera({0.0f, 3.0f, -7.0f}, {0.0f, 0.5f, 0.0f});
    MakePrimitive(PrimitiveType::Plane, Vector3::Zero(), Color::Gray(), "Floor");
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    // The wall is a collider without a renderer, so it can become visible through the debug lines
    // alone.
    wall->AddComponent<BoxCollider>()->size = {3.0f, 2.0f, 1.0f};
    const auto wire = [](Color32 c) { return Near(c, DebugColors::kStatic, 40); };
    // On comes first, then off, so the second frame also proves that lines drawn earlier do not
    // stay behind.
    for (const bool on : {true, false}) {
        Backend().SetDebugLines(on);
        engine.RunFrames(1);
        const int wirePixels = Count(Backend().ReadFrame(), 0, 0, kWidth, kHeight, wire);
        if (on)
            EXPECT_GT(wirePixels, 100);
        else
            EXPECT_EQ(wirePixels, 0);
    }
    (void)camera;
}

// Draws a quad once so that its texture and mesh are in use, then edits them in place and expects
// the next frame to show the new data.
TEST_F(SceneDrawTest, EditedTexturesAndMeshesAreUploadedAgain) {
    Camera* camera = MakeCamera({0.0f, 0.0f, -2.0f}, Vector3::Zero());
    MeshRenderer* quad = MakePrimitive(PrimitiveType::Quad, Vector3::Zero(), Color::White(), "Quad");
    quad->GetMaterial().SetShader("Unlit");
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->filterMode = FilterMode::Point;
    texture->SetPixels32(std::vector<Color32>(4, Color::Red().ToColor32()));
    texture->Apply();
    quad->GetMaterial().SetMainTexture(texture);
    // A mesh of its own, so that editing it leaves the shared primitive alone.
    auto mesh = Mesh::CreatePrimitive(PrimitiveType::Quad);
    // White vertex colours leave the texture's colour unchanged, so the first frame shows pure
    // red.
    mesh->SetColors(std::vector<Color>(mesh->GetVertexCount(), Color::White()));
    quad->GetComponent<MeshFilter>()->sharedMesh = mesh;
    // Renders a frame and returns the pixel at the quad's centre. Each call advances the engine by
    // one frame, including the one in a failure message.
    const auto centre = [&] {
        engine.RunFrames(1);
        return PixelAt(Backend().ReadFrame(), OnScreen(*camera, Vector3::Zero()));
    };
    // The red has to be seen before any edit. Otherwise the later cases could pass on a first
    // upload instead of a repeated one.
    ASSERT_TRUE(Near(centre(), Color::Red(), 2)) << Describe(centre());

    struct Case {
        const char* edit;
        std::function<void()> apply;
        Color expected;
    };
    // The edits build on each other, so their order matters. The second case multiplies the grey
    // vertex colour (0.5, 0.5, 0.5) by the green texture left by the first, giving (0, 0.5, 0).
    // Run first, it would meet the red texture and give (0.5, 0, 0).
    const Case cases[] = {
        {"texture pixels applied",
         [&] {
             texture->SetPixels32(std::vector<Color32>(4, Color::Green().ToColor32()));
             texture->Apply();
         },
         Color::Green()},
        {"mesh colours",
         [&] {
             mesh->SetColors(std::vector<Color>(mesh->GetVertexCount(), Color{0.5f, 0.5f, 0.5f}));
         },
         Color{0.0f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        c.apply();
        const Color32 p = centre();
        EXPECT_TRUE(Near(p, c.expected, 3)) << c.edit << ": " << Describe(p);
    }
}

} // namespace
} // namespace engine::test
