/*
 * Checks how a material is shared or copied between renderers, how its properties read back, and
 * how textures and materials load and save. Most tests build a cube through the fixture, hand its
 * renderer a shared material and compare pointers, since identity shows whether two renderers draw
 * with one object or with separate copies. Asking a renderer for its shared material leaves
 * sharing as it is, while asking for its own material makes the copy. Refused input is checked
 * twice, by the value left behind and by the message in the fixture's log. Tests that instantiate
 * objects or go through the file codecs register the render types first.
 */
#include "RenderFixture.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/material/Material.h"
#include "platform/render/material/RenderTexture.h"
#include "platform/render/material/Texture2D.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/mesh/PrimitiveObject.h"
#include "tests/support/CollectingContext.h"

#include <stdexcept>

namespace engine::test {
namespace {

class MaterialTest : public RenderTest {
protected:
    // Builds a cube and puts the given material in place of the one the cube came with. A null
    // pointer is accepted too, for tests that fill the slots themselves afterwards.
    MeshRenderer* MakeRenderer(const std::shared_ptr<Material>& m) {
        GameObject* go = CreatePrimitiveObject(PrimitiveType::Cube);
        auto* r = go->GetComponent<MeshRenderer>();
        r->SetSharedMaterial(m);
        return r;
    }
};

TEST_F(MaterialTest, SharedMaterialsChangeTogetherAndOwnCopiesAlone) {
    auto shared = std::make_shared<Material>("Standard");
    shared->name = "Wall";
    MeshRenderer* a = MakeRenderer(shared);
    MeshRenderer* b = MakeRenderer(shared);

    shared->SetColor(Color::Blue()); // both still hold it
    EXPECT_EQ(a->GetSharedMaterial()->GetColor(), Color::Blue());
    EXPECT_EQ(b->GetSharedMaterial()->GetColor(), Color::Blue());

    // This call is what splits `a` from the shared material. The earlier GetSharedMaterial calls
    // only looked at it, so until here both renderers follow every edit of `shared`.
    Material& own = a->GetMaterial();
    EXPECT_TRUE(a->HasOwnMaterial());
    EXPECT_FALSE(b->HasOwnMaterial());
    EXPECT_EQ(own.name, "Wall (Instance)");
    EXPECT_EQ(own.GetColor(), Color::Blue()); // a copy of the shared one as it was
    // Writes through the reference into the copy held by `a`, so the two checks below must still
    // see blue.
    own.SetColor(Color::Red());
    EXPECT_EQ(shared->GetColor(), Color::Blue());
    EXPECT_EQ(b->GetSharedMaterial()->GetColor(), Color::Blue());
    EXPECT_EQ(a->GetSharedMaterial().get(), &own); // the copy is what draws
    EXPECT_EQ(&a->GetMaterial(), &own);            // and it is made only once

    shared->SetColor(Color::Green()); // no longer reaches `a`
    EXPECT_EQ(a->GetSharedMaterial()->GetColor(), Color::Red());

    // Handing the renderer a shared material again ends its own copy; the next access copies afresh.
    a->SetSharedMaterial(shared);
    // The test holds no pointer of its own to the old copy, so `own` must not be used from here
    // on.
    EXPECT_FALSE(a->HasOwnMaterial());
    // Green proves the copy is new: the old one was red, and green was set on `shared` after that
    // one had split off.
    EXPECT_EQ(a->GetMaterial().GetColor(), Color::Green());
    // The GetMaterial call just above has already replaced the shared pointer in the slot with the
    // new copy.
    EXPECT_NE(a->GetSharedMaterial(), shared);
}

TEST_F(MaterialTest, EveryMaterialSlotGetsItsOwnCopyAndAnEmptySlotADefault) {
    auto first = std::make_shared<Material>("Unlit");
    auto second = std::make_shared<Material>("Standard");
    // The material given here does not matter, because the next line replaces the whole slot list.
    MeshRenderer* r = MakeRenderer(nullptr);
    r->sharedMaterials = {first, second, nullptr};
    // One call copies all the slots and returns plain pointers in slot order. The renderer keeps
    // the copies, so the pointers are good only while it still holds those materials.
    const std::vector<Material*> own = r->GetMaterials();
    // Must stop the test on a wrong size, since the lines below index up to 2.
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], first.get());
    EXPECT_EQ(own[0]->GetShader(), "Unlit");
    EXPECT_EQ(own[1]->GetShader(), "Standard");
    // The null slot yields a real material with the default white, so callers can use each
    // returned pointer without a null check.
    EXPECT_EQ(own[2]->GetColor(), Color::White());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(r->HasOwnMaterial(i));
}

TEST_F(MaterialTest, CopiesOfAnObjectShareItsMeshAndMaterial) {
    // Instantiate needs the component types registered. Without them the copy could lack parts,
    // which the log check at the end of this test also watches for.
    RegisterRenderTypes();
    auto shared = std::make_shared<Material>("Standard");
    MeshRenderer* original = MakeRenderer(shared);
    original->shadowCastingMode = ShadowCastingMode::TwoSided;
    GameObject* copy = GameObject::Instantiate(original->GetGameObject());
    auto* r = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    // Compares pointers: instantiating copies the reference to the material and not the material
    // itself.
    EXPECT_EQ(r->GetSharedMaterial(), shared);
    EXPECT_EQ(r->shadowCastingMode, ShadowCastingMode::TwoSided);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh, Mesh::GetSharedPrimitive(PrimitiveType::Cube));
    // The new object can still split off afterwards. Its red goes to its own copy, and `shared`
    // keeps the default white.
    r->GetMaterial().SetColor(Color::Red());
    EXPECT_EQ(shared->GetColor(), Color::White());
    EXPECT_FALSE(log.Contains(LogType::Error, "not registered"));
}

TEST_F(MaterialTest, PropertiesByName) {
    Material m;
    EXPECT_EQ(m.GetShader(), "Standard");
    EXPECT_EQ(m.GetColor(), Color::White());
    EXPECT_EQ(m.GetEmissionColor(), Color::Black());
    EXPECT_FLOAT_EQ(m.GetFloat(Material::kCutoff), 0.5f);
    EXPECT_EQ(m.GetMainTexture(), nullptr);
    // Near compares three-component vectors, so the two-component scale is widened with a zero z.
    EXPECT_TRUE(Near(Vector3(m.GetTextureScale(), 0.0f), {1.0f, 1.0f, 0.0f}));
    EXPECT_FALSE(m.HasProperty("rimPower"));
    // A property that was not set reads as zero and causes no failure. Only HasProperty can tell
    // that apart from a stored 0.
    EXPECT_FLOAT_EQ(m.GetFloat("rimPower"), 0.0f);

    m.SetFloat("rimPower", 3.0f);
    m.SetColor("rimColor", Color::Cyan());
    auto tex = std::make_shared<Texture2D>(1, 1);
    m.SetTexture("detail", tex);
    // Offset and scale are kept for each texture property by name, so this one leaves the main
    // texture's coordinates alone.
    m.SetTextureOffset("detail", {0.25f, 0.5f});
    // The main texture is still null here: the scale can be set before there is a texture to apply
    // it to.
    m.SetTextureScale(Material::kMainTexture, {4.0f, 2.0f});
    EXPECT_TRUE(m.HasProperty("rimPower"));
    EXPECT_FLOAT_EQ(m.GetFloat("rimPower"), 3.0f);
    EXPECT_EQ(m.GetColor("rimColor"), Color::Cyan());
    EXPECT_EQ(m.GetTexture("detail"), tex);
    EXPECT_FLOAT_EQ(m.GetTextureOffset("detail").y, 0.5f);
    EXPECT_FLOAT_EQ(m.GetTextureScale().x, 4.0f);

    // The render queue follows from the render mode: the default mode gives 2000, Cutout 2450 and
    // Transparent 3000, so see-through materials get the higher numbers.
    EXPECT_EQ(m.GetRenderQueue(), 2000);
    m.SetRenderMode(MaterialRenderMode::Cutout);
    EXPECT_EQ(m.GetRenderQueue(), 2450);
    m.SetRenderMode(MaterialRenderMode::Transparent);
    EXPECT_EQ(m.GetRenderQueue(), 3000);
}

TEST_F(MaterialTest, ATexturePropertyShowsATextureOrARenderTextureAndSettingOneClearsTheOther) {
    Material m;
    auto picture = std::make_shared<Texture2D>(2, 2);
    auto scope = std::make_shared<RenderTexture>(64, 64);
    // Set before either kind of texture, so the checks below can show that swapping one kind for
    // the other keeps these numbers.
    m.SetTextureScale(Material::kMainTexture, {0.5f, 1.0f});
    m.SetTextureOffset(Material::kMainTexture, {0.5f, 0.0f});

    m.SetMainTexture(picture);
    m.SetTexture(Material::kMainTexture, scope);
    EXPECT_EQ(m.GetRenderTexture(), scope);
    EXPECT_EQ(m.GetMainTexture(), nullptr);
    EXPECT_FLOAT_EQ(m.GetTextureScale().x, 0.5f) << "the coordinates stay with the property";
    EXPECT_FLOAT_EQ(m.GetTextureOffset().x, 0.5f);

    m.SetMainTexture(picture);
    EXPECT_EQ(m.GetMainTexture(), picture);
    EXPECT_EQ(m.GetRenderTexture(), nullptr);

    m.SetTexture(Material::kMainTexture, scope);
    // Null empties the property whichever kind it held. Here it held the render texture, and both
    // getters must return null afterwards.
    m.SetTexture(Material::kMainTexture, nullptr);
    EXPECT_EQ(m.GetRenderTexture(), nullptr);
    EXPECT_EQ(m.GetMainTexture(), nullptr);

    m.SetTexture("monitor", scope); // a new property
    EXPECT_EQ(m.GetRenderTexture("monitor"), scope);
    EXPECT_TRUE(m.HasProperty("monitor"));
    // An unknown name gives null, the same answer as a property holding the other kind.
    EXPECT_EQ(m.GetRenderTexture("unset"), nullptr);
}

TEST_F(MaterialTest, CopiesOfAMaterialShowTheSameRenderTexture) {
    RegisterRenderTypes();
    auto shared = std::make_shared<Material>("Unlit");
    auto scope = std::make_shared<RenderTexture>(32, 32);
    shared->SetTexture(Material::kMainTexture, scope);
    MeshRenderer* original = MakeRenderer(shared);
    // The copy has to exist before Instantiate below, so that the new object is made from a
    // renderer that already draws with its own material.
    Material& own = original->GetMaterial(); // a renderer's own copy
    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(own.GetRenderTexture(), scope);
    auto* copy = GameObject::Instantiate(original->GetGameObject())->GetComponent<MeshRenderer>();
    EXPECT_EQ(copy->GetSharedMaterial()->GetRenderTexture(), scope);

    // Setting a picture drops the render texture from this material alone. The shared one still
    // points at `scope`, because copies share the texture object but not the property that refers
    // to it.
    own.SetMainTexture(std::make_shared<Texture2D>(1, 1)); // the copy changes alone
    EXPECT_EQ(shared->GetRenderTexture(), scope);
}

TEST_F(MaterialTest, OnlyKnownShadersAreTaken) {
    for (const char* shader : {"Standard", "Unlit", "Particles", "UI"})
        EXPECT_EQ(Material(shader).GetShader(), shader);
    // The constructor cannot return a failure, so an unknown name is logged and the material falls
    // back to Standard.
    Material m("Toon");
    EXPECT_EQ(m.GetShader(), "Standard");
    EXPECT_TRUE(log.Contains(LogType::Error, "shader 'Toon' is not one of Standard, Unlit, Particles, UI"));
    // SetShader reports the refusal through its result and leaves the shader as it was.
    EXPECT_FALSE(m.SetShader("Water"));
    EXPECT_EQ(m.GetShader(), "Standard");
    EXPECT_TRUE(m.SetShader("UI"));
}

// ---------------------------------------------------------------- textures

TEST_F(MaterialTest, TexturePixelsAndWrapModes) {
    // Six texels, all clear at first. Only three get a colour below, and (2, 0) is left clear on
    // purpose because a mirror case lands on it.
    Texture2D t(3, 2);
    EXPECT_EQ(t.GetPixels32().size(), 6u);
    EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
    ASSERT_TRUE(t.SetPixel(0, 0, Color::Red()));
    ASSERT_TRUE(t.SetPixel(2, 1, Color::Blue()));
    ASSERT_TRUE(t.SetPixel(1, 0, Color::Green()));
    EXPECT_EQ(t.GetPixels32()[0], (Color32{255, 0, 0, 255})); // bottom row first
    // Texels are stored row by row, at index y * width + x: (2, 1) is 1 * 3 + 2 = 5, the last of
    // the six.
    EXPECT_EQ(t.GetPixels32()[5], (Color32{0, 0, 255, 255}));

    // Coordinates outside the texture and the texel each mode should find. Mirror reflects with
    // the edge texel repeated: x = 3 lands on 2, x = -1 would land on 0 and x = -2 lands on 1.
    struct Case {
        TextureWrapMode mode;
        int x;
        int y;
        Color expected;
    } cases[] = {
        {TextureWrapMode::Repeat, 3, 0, Color::Red()},    // one width on: back to x 0
        {TextureWrapMode::Repeat, -1, -1, Color::Blue()}, // wraps to (2, 1)
        {TextureWrapMode::Clamp, 7, 5, Color::Blue()},    // the top-right texel
        {TextureWrapMode::Clamp, -4, 0, Color::Red()},
        {TextureWrapMode::Mirror, 3, 0, Color::Clear()},  // mirrors onto x 2 of the bottom row
        {TextureWrapMode::Mirror, -2, 0, Color::Green()}, // mirrors onto x 1
    };
    for (const Case& c : cases) {
        // The mode takes effect when a texel is read, so one texture serves all the cases without
        // its pixels being written again.
        t.wrapMode = c.mode;
        EXPECT_EQ(t.GetPixel(c.x, c.y), c.expected) << static_cast<int>(c.mode) << " " << c.x << "," << c.y;
    }

    // Writing does not wrap. Mirror is still set from the last case, yet x = 3 is refused and not
    // folded back to 2.
    EXPECT_FALSE(t.SetPixel(3, 0, Color::White()));
    EXPECT_TRUE(log.Contains(LogType::Error, "SetPixel(3, 0) is outside the 3 x 2 texture"));
    // The array must hold exactly width * height entries, here 6, so 5 are refused.
    EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(5)));
    const auto version = t.GetAppliedVersion();
    t.Apply();
    // Only growth is checked, not the step, so code that watches for changes should compare
    // versions and not count them.
    EXPECT_GT(t.GetAppliedVersion(), version);
    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
    EXPECT_THROW(Texture2D(4, Texture2D::kMaxSize + 1), std::invalid_argument);
}

TEST_F(MaterialTest, TexturesLoadThroughTheInstalledLoaderOncePerPath) {
    // With no loader installed here the load returns null and logs. The failure is not remembered,
    // as the same path loads below once there is a loader.
    EXPECT_EQ(Texture2D::Load("ui/crosshair.png"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "'ui/crosshair.png' could not be loaded"));

    int calls = 0;
    // The loader keeps a reference to the local counter, so it may run only while this test does.
    Texture2D::SetLoader([&calls](const std::string&) {
        ++calls;
        return std::make_shared<Texture2D>(2, 2);
    });
    auto a = Texture2D::Load("ui/crosshair.png");
    auto b = Texture2D::Load("ui/crosshair.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(calls, 1);
    // The loader returned an unnamed texture, so the name comes from Load, which uses the path.
    EXPECT_EQ(a->name, "ui/crosshair.png");
    // Both pointers must go. The cache does not keep a texture alive by itself, and one remaining
    // holder would let the next load find it without calling the loader.
    a.reset();
    b.reset(); // nobody holds it: the next load asks the loader again
    EXPECT_NE(Texture2D::Load("ui/crosshair.png"), nullptr);
    EXPECT_EQ(calls, 2);
}

// ---------------------------------------------------------------- files

using CollectingWrite = CollectingContext<WriteContext>;
using CollectingRead = CollectingContext<ReadContext>;

TEST_F(MaterialTest, MaterialsGoToFilesInPlaceAndComeBack) {
    RegisterRenderTypes();
    // Makes a new texture on each call, so equal pointers further down can come only from the
    // cache.
    Texture2D::SetLoader([](const std::string&) { return std::make_shared<Texture2D>(1, 1); });
    auto m = std::make_shared<Material>("Unlit");
    m->name = "Muzzle";
    m->SetColor(Color(1.0f, 0.5f, 0.25f, 1.0f));
    m->SetRenderMode(MaterialRenderMode::Transparent);
    m->SetMainTexture(Texture2D::Load("fx/flash.png"));
    m->SetFloat("softness", 0.75f);

    CollectingWrite w("test.scene.json");
    // The material's contents are written where the pointer stands, while its texture is written
    // as the path it was loaded from.
    const Json j = FieldCodec<std::shared_ptr<Material>>::Write(m, w);
    EXPECT_TRUE(w.errors.empty());
    EXPECT_EQ(j["shader"], "Unlit");
    EXPECT_EQ(j["renderMode"], "Transparent");
    EXPECT_EQ(j["textures"]["mainTexture"]["texture"], "fx/flash.png");

    std::shared_ptr<Material> back;
    CollectingRead r("test.scene.json");
    // `back` is null at this point, so reading has to create the material as well as fill it.
    FieldCodec<std::shared_ptr<Material>>::Read(back, j, r);
    EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors[0]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name, "Muzzle");
    EXPECT_EQ(back->GetShader(), "Unlit");
    EXPECT_EQ(back->GetColor(), Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(back->GetRenderMode(), MaterialRenderMode::Transparent);
    EXPECT_EQ(back->GetMainTexture(), m->GetMainTexture()); // the loader's cache hands back the same texture
    EXPECT_FLOAT_EQ(back->GetFloat("softness"), 0.75f);

    // A file that names a shader we do not have, and leaves out the main colour.
    const Json bad = Json::parse(R"({"shader": "Toon", "colors": {"emissionColor": [1, 0, 0, 1]}})");
    CollectingRead r2("bad.scene.json");
    // Reads over the material from before. White for the missing colour shows that absent
    // properties go back to their defaults and do not keep the orange that `back` had.
    FieldCodec<std::shared_ptr<Material>>::Read(back, bad, r2);
    // An unknown shader is one reported error with its place in the file, and the rest of the
    // material is still read.
    ASSERT_EQ(r2.errors.size(), 1u);
    EXPECT_NE(r2.errors[0].find("/shader: shader 'Toon'"), std::string::npos) << r2.errors[0];
    EXPECT_EQ(back->GetShader(), "Standard");
    EXPECT_EQ(back->GetColor(), Color::White());
    EXPECT_EQ(back->GetEmissionColor(), Color::Red());

    // A render texture written inline comes back as one; a property giving both kinds keeps the render texture.
    m->SetTexture("monitor", std::make_shared<RenderTexture>(16, 8, 0));
    // `m` still has its main texture from before, so this file holds both kinds, each under its
    // own property.
    const Json withTarget = FieldCodec<std::shared_ptr<Material>>::Write(m, w);
    const Json inlineTarget = Json::parse(R"({"name": "", "width": 16, "height": 8, "depth": 0})");
    EXPECT_EQ(withTarget["textures"]["monitor"]["renderTexture"], inlineTarget);
    // Both keys are written for a texture property, and the kind it does not hold is null.
    EXPECT_EQ(withTarget["textures"]["monitor"]["texture"], nullptr);
    CollectingRead r3("monitor.scene.json");
    FieldCodec<std::shared_ptr<Material>>::Read(back, withTarget, r3);
    EXPECT_TRUE(r3.errors.empty()) << (r3.errors.empty() ? "" : r3.errors[0]);
    ASSERT_NE(back->GetRenderTexture("monitor"), nullptr);
    EXPECT_EQ(back->GetRenderTexture("monitor")->GetWidth(), 16);

    // Starts from a file that reads without errors and adds one conflict, so the single error
    // expected below can come only from that.
    Json both = withTarget;
    both["textures"]["monitor"]["texture"] = "fx/flash.png";
    CollectingRead r4("both.scene.json");
    FieldCodec<std::shared_ptr<Material>>::Read(back, both, r4);
    ASSERT_EQ(r4.errors.size(), 1u);
    EXPECT_NE(r4.errors[0].find("/textures/monitor: gives both a texture and a renderTexture"), std::string::npos)
        << r4.errors[0];
    EXPECT_EQ(back->GetTexture("monitor"), nullptr);
    EXPECT_NE(back->GetRenderTexture("monitor"), nullptr);
}

} // namespace
} // namespace engine::test
