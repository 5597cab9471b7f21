/*
 * Checks how a canvas turns screen pixels into its own units and how a rect is fitted to the
 * screen's safe area. Each test sets a screen size, adds the component to a canvas and compares
 * scale factors, rects and corners with values worked out by hand. World corners are in screen
 * pixels with y growing upwards, while rects are in canvas units, so the two differ by the scale
 * factor.
 */
#include "UITestSupport.h"

#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/SafeArea.h"

namespace engine::test {

namespace {

struct ScaleCase {
    int width, height;
    float match;
    float expected;
};

} // namespace

// Reference 1280 x 720. The scale blends log2(w / 1280) and log2(h / 720), so mixed changes meet as a geometric mean.
TEST_F(UITest, ScaleWithScreenSizeMatchesWidthOrHeightOnALogScale) {
    // For 640 x 1440 the two logs are -1 and 1: match 0.5 blends them to 0, a scale of 1, while
    // match 0.25 gives -0.5, a scale of 2^-0.5 = 0.7071.
    const ScaleCase cases[] = {
        {1280, 720, 0.0f, 1.0f},        {1280, 720, 1.0f, 1.0f},       {2560, 1440, 0.0f, 2.0f},
        {2560, 1440, 0.5f, 2.0f},       {2560, 1440, 1.0f, 2.0f},      {1920, 720, 0.0f, 1.5f},
        {1920, 720, 1.0f, 1.0f},        {1920, 720, 0.5f, 1.2247449f}, {1280, 1440, 0.0f, 1.0f},
        {1280, 1440, 0.5f, 1.4142135f}, {1280, 1440, 1.0f, 2.0f},      {640, 1440, 0.5f, 1.0f},
        {640, 1440, 0.25f, 0.7071068f},
    };
    Canvas& canvas = MakeCanvas();
    auto* scaler = canvas.GetGameObject().AddComponent<CanvasScaler>();
    scaler->SetScaleMode(ScaleMode::ScaleWithScreenSize);
    ASSERT_TRUE(scaler->SetReferenceResolution({1280, 720}));
    const auto& root = *canvas.GetComponent<RectTransform>();
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
        ASSERT_TRUE(Screen().SetSize(c.width, c.height));
        ASSERT_TRUE(scaler->SetMatchWidthOrHeight(c.match));
        EXPECT_NEAR(canvas.GetScaleFactor(), c.expected, 1e-5f);
        // The canvas covers the screen in canvas units.
        ExpectVec(root.GetRect().Size(), {c.width / c.expected, c.height / c.expected}, 1e-2f);
    }
}

TEST_F(UITest, ScaledCanvasPlacesElementsInReferenceUnits) {
    Screen().SetSize(2560, 1440);
    Canvas& canvas = MakeCanvas();
    auto* scaler = canvas.GetGameObject().AddComponent<CanvasScaler>();
    scaler->SetScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    RectTransform& box = MakeRect(canvas, "Box", {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}});
    // In reference units the box ends 20 short of the top-right, at (1260, 700), and so starts at
    // 1260 - 100 = 1160 and 700 - 50 = 650.
    const auto c = box.GetWorldCorners();
    ExpectVec({c[0].x, c[0].y}, {2320, 1300});           // twice (1160, 650)
    ExpectVec(*box.ScreenToLocal({2520, 1400}), {0, 0}); // the box's pivot, at its top-right

    // Constant pixel size uses its own factor, whatever the screen.
    scaler->SetScaleMode(ScaleMode::ConstantPixelSize);
    ASSERT_TRUE(scaler->SetScaleFactor(4));
    EXPECT_FLOAT_EQ(canvas.GetScaleFactor(), 4);
    // 2560 / 4 = 640 and 1440 / 4 = 360: the reference resolution set earlier no longer counts.
    ExpectRect(canvas.GetComponent<RectTransform>()->GetRect(), {0, 0, 640, 360});
}

TEST_F(UITest, ScalerRefusesBadSettingsNamingThem) {
    Canvas& canvas = MakeCanvas();
    auto* scaler = canvas.GetGameObject().AddComponent<CanvasScaler>();
    EXPECT_FALSE(scaler->SetMatchWidthOrHeight(1.5f));
    EXPECT_FALSE(scaler->SetReferenceResolution({0, 600}));
    EXPECT_FALSE(scaler->SetScaleFactor(-1));
    // The refused 1.5 is neither stored nor limited to 1; the match stays at 0.
    EXPECT_FLOAT_EQ(scaler->GetMatchWidthOrHeight(), 0.0f);
    EXPECT_TRUE(log.Contains(LogType::Error, "matchWidthOrHeight 1.5"));
    EXPECT_TRUE(log.Contains(LogType::Error, "referenceResolution"));
    EXPECT_TRUE(log.Contains(LogType::Error, "scaleFactor -1"));
    EXPECT_FALSE(Screen().SetSize(0, 100));
    EXPECT_TRUE(log.Contains(LogType::Error, "0 x 100"));
}

TEST_F(UITest, SafeAreaFitsItsRectToTheScreensSafeArea) {
    Screen().SetSize(1000, 500);
    ASSERT_TRUE(Screen().SetSafeArea({50, 20, 900, 460}));
    Canvas& canvas = MakeCanvas();
    RectTransform& safe = MakeRect(canvas, "Safe", Centered({0, 0}, {10, 10}));
    safe.GetGameObject().AddComponent<SafeArea>();
    RectTransform& corner = MakeRect(safe, "TopRight", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
    auto c = safe.GetWorldCorners();
    // Corner 0 is the bottom-left and corner 2 the top-right, here 50 + 900 = 950 and 20 + 460 =
    // 480. The 10 x 10 size the rect was made with is overridden.
    ExpectVec({c[0].x, c[0].y}, {50, 20});
    ExpectVec({c[2].x, c[2].y}, {950, 480});
    ExpectVec(ScreenCentre(corner), {945, 475});

    // A new safe area moves it; a new screen size resets the safe area to the whole screen.
    ASSERT_TRUE(Screen().SetSafeArea({0, 0, 1000, 400}));
    c = safe.GetWorldCorners();
    EXPECT_NEAR(c[2].y, 400, 1e-3f);
    Screen().SetSize(800, 600);
    c = safe.GetWorldCorners();
    ExpectVec({c[2].x, c[2].y}, {800, 600});

    // 700 + 200 = 900 runs past the 800 px width, so the area is refused.
    EXPECT_FALSE(Screen().SetSafeArea({700, 0, 200, 100}));
    EXPECT_TRUE(log.Contains(LogType::Error, "safeArea"));
}

} // namespace engine::test
