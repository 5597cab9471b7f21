// Showing render textures: a second camera draws into one, and a quad's material and a UI raw image in the main
// view show it (with the material's offset and scale, the image's uvRect); a material that shows the texture its
// own camera draws into is drawn in its colour, without a GL error.

#include "WindowFixture.h"

#include "platform/render/material/Material.h"
#include "platform/render/material/RenderTexture.h"
#include "platform/ui/graphics/RawImage.h"
#include "platform/window/gl/GlApi.h"

#include <memory>

namespace engine::test {
namespace {

class RenderTextureDrawTest : public WindowTest {
protected:
    /// A quad at `position` facing the main camera, with its own unlit material showing `texture`.
    Material& MakeScreen(const Vector3& position, const std::shared_ptr<RenderTexture>& texture,
                         const std::string& name) {
        MeshRenderer* quad = MakePrimitive(PrimitiveType::Quad, position, Color::White(), name);
        Material& m = quad->GetMaterial();
        m.SetShader("Unlit");
        m.SetTexture(Material::kMainTexture, texture);
        return m;
    }

    /// Every GL error raised since the last call (and drops them).
    static int DrainGlErrors() {
        int n = 0;
        while (Gl().GetError() != GL_NO_ERROR && n < 100)
            ++n;
        return n;
    }
};

TEST_F(RenderTextureDrawTest, AQuadAndARawImageShowWhatTheSecondCameraDraws) {
    // Far off, an orthographic camera two metres across sees a red box over its left half and its blue clear colour
    // on the right.
    auto scope = std::make_shared<RenderTexture>(64, 64);
    GameObject* eye = GameObject::Create("ScopeCamera");
    eye->GetTransform().SetPosition({100.0f, 0.0f, -3.0f});
    Camera* scopeCamera = eye->AddComponent<Camera>();
    scopeCamera->orthographic = true;
    scopeCamera->orthographicSize = 1.0f;
    scopeCamera->clearFlags = CameraClearFlags::SolidColor;
    scopeCamera->backgroundColor = Color::Blue();
    scopeCamera->targetTexture = scope;
    MeshRenderer* box = MakePrimitive(PrimitiveType::Cube, {99.5f, 0.0f, 0.0f}, Color::Red(), "Box");
    box->GetMaterial().SetShader("Unlit");
    box->GetTransform().SetLocalScale({1.0f, 3.0f, 1.0f});

    Camera* camera = MakeCamera({0.0f, 0.0f, -3.0f}, Vector3::Zero());
    MakeScreen({-0.8f, 0.0f, 0.0f}, scope, "Whole");
    Material& right = MakeScreen({0.8f, 0.0f, 0.0f}, scope, "RightHalf");
    right.SetTextureScale(Material::kMainTexture, {0.5f, 1.0f});
    right.SetTextureOffset(Material::kMainTexture, {0.5f, 0.0f});

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    auto* map = MakeRect(*canvas, "Map", {10.0f, 10.0f}, {60.0f, 40.0f})->GetGameObject().AddComponent<RawImage>();
    map->renderTexture = scope;
    map->uvRect = {0.0f, 0.0f, 0.5f, 1.0f}; // the left, red half
    auto* whole = MakeRect(*canvas, "Whole", {80.0f, 10.0f}, {60.0f, 40.0f})->GetGameObject().AddComponent<RawImage>();
    whole->renderTexture = scope;
    engine.RunFrames(2);

    const FrameImage target = Backend().ReadRenderTexture(*scope);
    ASSERT_EQ(target.width, 64);
    EXPECT_TRUE(Near(target.At(16, 32), Color::Red(), 2)) << Describe(target.At(16, 32));
    EXPECT_TRUE(Near(target.At(48, 32), Color::Blue(), 2)) << Describe(target.At(48, 32));

    const FrameImage frame = Backend().ReadFrame();
    struct Case {
        const char* what;
        Vector2 at; // pixels from the bottom-left
        Color expected;
    };
    const Case cases[] = {
        {"whole quad, left", OnScreen(*camera, {-1.05f, 0.0f, 0.0f}), Color::Red()},
        {"whole quad, right", OnScreen(*camera, {-0.55f, 0.0f, 0.0f}), Color::Blue()},
        {"offset and scaled quad, left", OnScreen(*camera, {0.6f, 0.2f, 0.0f}), Color::Blue()},
        {"offset and scaled quad, right", OnScreen(*camera, {1.0f, -0.2f, 0.0f}), Color::Blue()},
        {"raw image showing the left half", {40.0f, kHeight - 30.0f}, Color::Red()},
        {"raw image, left", {95.0f, kHeight - 30.0f}, Color::Red()},
        {"raw image, right", {125.0f, kHeight - 30.0f}, Color::Blue()},
    };
    for (const Case& c : cases) {
        const Color32 p = PixelAt(frame, c.at);
        EXPECT_TRUE(Near(p, c.expected, 3)) << c.what << ": " << Describe(p);
    }
    EXPECT_TRUE(Near(PixelAt(frame, OnScreen(*camera, {0.0f, 0.0f, 0.0f})), kBackground, 3)) << "between the quads";
}

TEST_F(RenderTextureDrawTest, AMaterialShowingTheTextureItsCameraDrawsIntoIsDrawnInItsColourThere) {
    // The monitor shows the texture's bottom-left corner, which only ever holds the magenta clear colour. Sampled
    // while being drawn into, it would come out magenta x green: black.
    auto feed = std::make_shared<RenderTexture>(64, 64);
    Camera* camera = MakeCamera({0.0f, 0.0f, -3.0f}, Vector3::Zero());
    GameObject* eye = GameObject::Create("FeedCamera");
    eye->GetTransform().SetPosition({0.0f, 0.0f, -1.5f});
    Camera* feedCamera = eye->AddComponent<Camera>();
    feedCamera->clearFlags = CameraClearFlags::SolidColor;
    feedCamera->backgroundColor = Color::Magenta();
    feedCamera->targetTexture = feed;
    Material& monitor = MakeScreen(Vector3::Zero(), feed, "Monitor");
    monitor.SetColor(Color::Green());
    monitor.SetTextureScale(Material::kMainTexture, {0.1f, 0.1f});
    DrainGlErrors();

    engine.RunFrames(2);
    EXPECT_EQ(DrainGlErrors(), 0);
    const FrameImage target = Backend().ReadRenderTexture(*feed);
    EXPECT_TRUE(Near(target.At(32, 32), Color::Green(), 2)) << Describe(target.At(32, 32));
    EXPECT_TRUE(Near(target.At(1, 1), Color::Magenta(), 2)) << Describe(target.At(1, 1));
    // On the screen the same material does sample the texture's corner.
    const Color32 onScreen = PixelAt(Backend().ReadFrame(), OnScreen(*camera, Vector3::Zero()));
    EXPECT_TRUE(Near(onScreen, Color::Black(), 3)) << Describe(onScreen);
}

} // namespace
} // namespace engine::test
