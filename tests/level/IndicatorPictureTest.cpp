// Pictures of the level's HUD arrows drawn by the real window layer on SDL's offscreen driver: a damage arrow
// orbiting the screen centre toward a hit from the right, a box over a target ahead and an arrow on the right-hand
// border toward a target off screen. The frame is written as a PNG (see PicturePath) for a person to look at.

#include "tests/platform/window/WindowFixture.h"

#include "level/Effects/DamageIndicatorFade.h"
#include "level/Effects/DamageIndicatorSystem.h"
#include "level/Indicators/Indicator.h"
#include "level/Indicators/IndicatorObjectPool.h"
#include "level/Indicators/IndicatorTarget.h"
#include "level/Indicators/OffScreenIndicator.h"
#include "level/LevelTypes.h"

#include "gamedata/managers/PlayerDataManager.h"

#include "platform/window/ImageFiles.h"

#include <filesystem>

namespace level_test {
namespace {

using namespace engine;

bool Yellowish(Color32 c) {
    return c.r > 150 && c.g > 150 && c.b < 90;
}

class IndicatorPictureTest : public test::WindowTest {
protected:
    static constexpr int kW = 480, kH = 320;
    IndicatorPictureTest() { Quorvane::RegisterLevelTypes(); }
    void AdjustOptions(WindowOptions& o) override {
        o.width = kW;
        o.height = kH;
    }

    /// Where a picture is written: the temporary folder, tessaryn-level-pictures/<name>.png.
    static std::string PicturePath(const std::string& name) {
        const auto folder = std::filesystem::temp_directory_path() / "tessaryn-level-pictures";
        std::filesystem::create_directories(folder);
        return (folder / (name + ".png")).string();
    }
    /// Pixel at screen coordinates (origin bottom-left, as the indicators place themselves).
    static Color32 At(const FrameImage& f, float x, float y) { return f.At(static_cast<int>(x), static_cast<int>(y)); }

    /// A UI element under `parent` anchored at its bottom-left corner, centred on `position` (pixels).
    static RectTransform* Placed(Component& parent, const std::string& name, Vector2 position, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetParent(&parent.GetTransform(), false);
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return rt;
    }

    /// A pool of indicator graphics: solid images of `size` and `color`.
    static Quorvane::IndicatorObjectPool* Pool(Canvas& hud, const char* name, Quorvane::IndicatorType type,
                                               Vector2 size, const Color& color) {
        GameObject* templ = GameObject::CreateTemplate(std::string(name) + " graphic");
        RectTransform* rt = templ->AddComponent<RectTransform>();
        rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rt->SetSizeDelta(size);
        auto* indicator = templ->AddComponent<Quorvane::Indicator>();
        Image* image = templ->AddComponent<Image>();
        image->color = color;
        indicator->indicatorImage = image;
        indicator->indicatorType = type;
        RectTransform* poolRect = Placed(hud, name, {0.0f, 0.0f}, {0.0f, 0.0f});
        auto* pool = poolRect->GetGameObject().AddComponent<Quorvane::IndicatorObjectPool>();
        pool->pooledObject = templ;
        return pool;
    }
};

TEST_F(IndicatorPictureTest, DamageArrowAndTargetIndicatorsSitWhereTheyPoint) {
    Camera* camera = MakeCamera({0.0f, 1.6f, 0.0f}, {0.0f, 1.6f, 10.0f});
    MakePrimitive(PrimitiveType::Plane, Vector3::Zero(), Color::Gray(), "Floor");
    MakePrimitive(PrimitiveType::Cube, {0.0f, 1.6f, 10.0f}, Color::Red(), "Target ahead");
    MakeSun({45.0f, 60.0f, 0.0f});

    GameObject* hudObject = GameObject::Create("HUD");
    hudObject->AddComponent<RectTransform>();
    Canvas* hud = hudObject->AddComponent<Canvas>();

    // The damage arrow: an indicator at the centre whose first child, a bar 70 px above it, turns about the centre
    // (its pivot lies 70 px below the bar's centre).
    Quorvane::PlayerDataManager::QualityLevel = 0;
    auto* arrows = hudObject->AddComponent<Quorvane::DamageIndicatorSystem>();
    RectTransform* indicator = Placed(*hud, "Damage indicator", {kW / 2.0f, kH / 2.0f}, {1.0f, 1.0f});
    RectTransform* bar = Placed(*indicator, "Arrow", {0.5f, 0.5f}, {16.0f, 40.0f});
    bar->SetPivot({0.5f, -1.25f});
    Image* barImage = bar->GetGameObject().AddComponent<Image>();
    barImage->color = Color(1.0f, 0.1f, 0.1f, 1.0f);
    indicator->GetGameObject().AddComponent<Quorvane::DamageIndicatorFade>();
    indicator->GetGameObject().SetActive(false);
    arrows->indicators.emplace_back(&indicator->GetGameObject());
    GameObject* helper = GameObject::Create("Direction helper");
    helper->GetTransform().SetParent(&camera->GetTransform(), false);
    arrows->directionHelper.emplace_back(&helper->GetTransform());

    // The off-screen indicators: green boxes, yellow arrows.
    auto* driver = GameObject::Create("Indicators")->AddComponent<Quorvane::OffScreenIndicator>();
    driver->boxPool = Pool(*hud, "Boxes", Quorvane::IndicatorType::BOX, {40.0f, 40.0f}, Color(0.1f, 0.9f, 0.1f, 0.8f));
    driver->arrowPool =
        Pool(*hud, "Arrows", Quorvane::IndicatorType::ARROW, {28.0f, 14.0f}, Color(1.0f, 0.9f, 0.1f, 1.0f));
    auto target = [](const char* name, const Vector3& at, const Color& color) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(at);
        go->AddComponent<Quorvane::IndicatorTarget>()->targetColor = color;
    };
    target("Ahead", {0.0f, 1.6f, 10.0f}, Color(0.1f, 0.9f, 0.1f, 0.8f));
    target("Far right", {60.0f, 1.6f, 2.0f}, Color(1.0f, 0.9f, 0.1f, 1.0f));

    engine.RunFrames(1);
    driver->InitializeMainCamera(*camera);
    arrows->ShowIndicator(camera->GetTransform(), {10.0f, 1.6f, 0.0f}); // a hit from the right
    engine.RunFrames(2);

    const FrameImage f = Backend().ReadFrame();
    EXPECT_EQ(ImageFiles::WritePng(PicturePath("HudIndicators"), f), "");

    // The damage arrow lies to the right of the centre (its middle 70 px out), not above it where it rests.
    EXPECT_TRUE(test::Reddish(At(f, kW / 2.0f + 70.0f, kH / 2.0f))) << test::Describe(At(f, 310, 160));
    EXPECT_FALSE(test::Reddish(At(f, kW / 2.0f, kH / 2.0f + 70.0f))) << test::Describe(At(f, 240, 230));
    // The target ahead shows a green box over it, edge of the box just right of the cube.
    EXPECT_TRUE(test::Greenish(At(f, kW / 2.0f + 16.0f, kH / 2.0f))) << test::Describe(At(f, 256, 160));
    // The target off to the right shows a yellow arrow on the border 0.9 of the way to the right edge.
    EXPECT_TRUE(Yellowish(At(f, kW / 2.0f + 0.9f * kW / 2.0f, kH / 2.0f))) << test::Describe(At(f, 456, 160));
    EXPECT_FALSE(Yellowish(At(f, kW / 2.0f - 0.9f * kW / 2.0f, kH / 2.0f)));
}

} // namespace
} // namespace level_test
