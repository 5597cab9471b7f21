// The scope on screen: while the camera zooms, the lens quad shows what the sight camera sees through its render
// texture, under the reticle; before the zoom and after it the lens is hidden. With TESS_PICTURE_DIR set the
// zoomed frame is written there as scope_lens.png, to look at.

#include "tests/platform/window/WindowFixture.h"

#include "weapons/Scopes/ScopeUtility.h"
#include "weapons/WeaponsTypes.h"

#include "platform/render/RenderTypes.h"
#include "platform/render/material/Material.h"
#include "platform/render/material/RenderTexture.h"
#include "platform/window/ImageFiles.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace engine::test {
namespace {

using VeloranFPSRuntime::WeaponModules::ScopeUtility;

class ScopeLensPictureTest : public WindowTest {
protected:
    ScopeLensPictureTest() { VeloranFPSRuntime::RegisterWeaponsTypes(); }

    /// An unlit quad under `parent` at `local` of `scale`, with the shared material `material`.
    static GameObject* Quad(Transform& parent, const std::string& name, const Vector3& local, const Vector3& scale,
                            std::shared_ptr<Material> material) {
        GameObject* go = CreatePrimitiveObject(PrimitiveType::Quad);
        go->SetName(name);
        go->GetTransform().SetParent(&parent, false);
        go->GetTransform().SetLocalPosition(local);
        go->GetTransform().SetLocalScale(scale);
        go->GetComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
        return go;
    }
    static std::shared_ptr<Material> Unlit(const Color& color) {
        auto m = std::make_shared<Material>();
        m->SetShader("Unlit");
        m->SetColor(color);
        return m;
    }
};

TEST_F(ScopeLensPictureTest, TheLensShowsTheSightCamerasViewWhileZoomed) {
    Camera* camera = MakeCamera({0.0f, 0.0f, -3.0f}, Vector3::Zero());

    // Far off, what the sight sees: a red post left of its centre against its blue clear colour.
    MeshRenderer* post = MakePrimitive(PrimitiveType::Cube, {99.4f, 0.0f, 0.0f}, Color::Red(), "Post");
    post->GetMaterial().SetShader("Unlit");
    post->GetTransform().SetLocalScale({0.6f, 4.0f, 0.6f});

    GameObject* gun = GameObject::Create("Gun");
    gun->SetActive(false);
    auto view = std::make_shared<RenderTexture>(128, 128);
    GameObject* eye = GameObject::Create("Sight camera");
    eye->GetTransform().SetParent(&gun->GetTransform(), false);
    eye->GetTransform().SetPosition({100.0f, 0.0f, -3.0f});
    Camera* sight = eye->AddComponent<Camera>();
    sight->orthographic = true;
    sight->orthographicSize = 1.0f;
    sight->clearFlags = CameraClearFlags::SolidColor;
    sight->backgroundColor = Color::Blue();
    sight->targetTexture = view;

    std::shared_ptr<Material> lensMaterial = Unlit(Color::Black());
    lensMaterial->SetTexture(Material::kMainTexture, view);
    GameObject* lens = Quad(gun->GetTransform(), "Lens", Vector3::Zero(), {1.6f, 1.6f, 1.0f}, lensMaterial);
    GameObject* reticle =
        Quad(gun->GetTransform(), "Reticle", {0.0f, 0.0f, -0.01f}, {0.08f, 0.08f, 1.0f}, Unlit(Color::Black()));

    auto* scope = gun->AddComponent<ScopeUtility>();
    scope->sightCamera = sight;
    scope->renderTextureObj = lens;
    scope->sightTextureObj = reticle;
    scope->durationUp = 0.2f;
    scope->durationDown = 0.2f;
    scope->upCurve = scope->downCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    scope->SightEnabled(false);
    gun->SetActive(true);
    engine.RunFrames(2);

    const Vector2 left = OnScreen(*camera, {-0.3f, 0.0f, 0.0f});
    const Vector2 right = OnScreen(*camera, {0.5f, 0.3f, 0.0f});
    const Vector2 centre = OnScreen(*camera, Vector3::Zero());
    FrameImage frame = Backend().ReadFrame();
    for (const Vector2 p : {left, right, centre})
        EXPECT_TRUE(Near(PixelAt(frame, p), kBackground, 3))
            << "hidden before the zoom: " << Describe(PixelAt(frame, p));

    scope->ScopeEaseIn(); // what the camera's zoom start calls
    engine.RunFrames(20);
    frame = Backend().ReadFrame();
    if (const char* dir = std::getenv("TESS_PICTURE_DIR")) {
        EXPECT_EQ(ImageFiles::WritePng((std::filesystem::path(dir) / "scope_lens.png").string(), frame), "");
    }
    EXPECT_TRUE(Near(PixelAt(frame, left), Color::Red(), 3)) << "the post, left: " << Describe(PixelAt(frame, left));
    EXPECT_TRUE(Near(PixelAt(frame, right), Color::Blue(), 3)) << "the sky, right: " << Describe(PixelAt(frame, right));
    EXPECT_TRUE(Near(PixelAt(frame, centre), Color::Black(), 3)) << "the reticle: " << Describe(PixelAt(frame, centre));
    EXPECT_TRUE(Near(PixelAt(frame, OnScreen(*camera, {1.2f, 0.0f, 0.0f})), kBackground, 3)) << "beside the lens";

    scope->ScopeEaseOut();
    engine.RunFrames(20);
    frame = Backend().ReadFrame();
    EXPECT_TRUE(Near(PixelAt(frame, left), kBackground, 3)) << "hidden after the zoom";
}

} // namespace
} // namespace engine::test
