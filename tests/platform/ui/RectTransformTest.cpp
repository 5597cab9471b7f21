#include "UITestSupport.h"

namespace engine::test {

namespace {

struct RectCase {
    const char* name;
    Placement placement;
    Rect expected; // in the parent's frame (origin at the parent's pivot)
};

} // namespace

// The parent is 200 x 100 with its pivot in the middle, so its own rect is (-100, -50) to (100, 50).
TEST_F(UITest, AnchorsPivotAndSizeDeltaPlaceTheRectInItsParent) {
    const RectCase cases[] = {
        {"point anchors at the centre",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}},
         {-25, -10, 50, 20}},
        {"stretched over the parent", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {-100, -50, 200, 100}},
        {"stretched with an inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}}, {-90, -45, 180, 90}},
        {"stretched, shifted", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {5, -5}, {0, 0}}, {-95, -55, 200, 100}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 5}, {30, 40}}, {-90, -45, 30, 40}},
        {"top-right corner, pivot at its own top-right",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -5}, {30, 20}},
         {60, 25, 30, 20}},
        {"top edge band, pivot at its top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 30}}, {-80, 20, 160, 30}},
        {"horizontal band through the middle",
         {{0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, 10}, {-40, 30}},
         {-80, -20, 160, 30}},
        {"off-centre pivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {40, 40}}, {-10, -30, 40, 40}},
        {"anchors spanning the right half", {{0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {10, 0}}, {0, -50, 110, 100}},
    };
    Canvas& canvas = MakeCanvas();
    RectTransform& parent = MakeRect(canvas, "Parent", Centered({0, 0}, {200, 100}));
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = MakeRect(parent, c.name, c.placement);
        ExpectRect(rt.GetRect(), c.expected);
        const Rect local = rt.GetLocalRect();
        EXPECT_NEAR(local.x, -c.expected.width * c.placement.pivot.x, 1e-3f);
        EXPECT_NEAR(local.y, -c.expected.height * c.placement.pivot.y, 1e-3f);
    }
}

TEST_F(UITest, ScreenSpaceRootFillsTheScreenAndCornersAreInPixels) {
    Canvas& canvas = MakeCanvas();
    const auto& root = *canvas.GetComponent<RectTransform>();
    ExpectRect(root.GetRect(), {0, 0, 1280, 720});
    // A 100 x 50 box anchored 20 px in from the top-right corner.
    RectTransform& box = MakeRect(canvas, "Box", {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}});
    const auto corners = box.GetWorldCorners();
    ExpectVec({corners[0].x, corners[0].y}, {1160, 650}); // bottom-left, then clockwise
    ExpectVec({corners[1].x, corners[1].y}, {1160, 700});
    ExpectVec({corners[2].x, corners[2].y}, {1260, 700});
    ExpectVec({corners[3].x, corners[3].y}, {1260, 650});
    EXPECT_EQ(box.GetCanvas(), &canvas);
}

TEST_F(UITest, TransformRotationAndScaleTurnTheRectAboutItsPivot) {
    Canvas& canvas = MakeCanvas();
    RectTransform& box = MakeRect(canvas, "Box", Centered({0, 0}, {100, 50}));
    box.GetTransform().SetLocalEulerAngles({0, 0, 90});
    auto c = box.GetWorldCorners();
    // Bottom-left (-50, -25) turned a quarter counter-clockwise is (25, -50) from the centre (640, 360).
    ExpectVec({c[0].x, c[0].y}, {665, 310});
    ExpectVec({c[2].x, c[2].y}, {615, 410});

    // A child inherits the turn and adds its parent's scale.
    box.GetTransform().SetLocalScale({2, 2, 1});
    RectTransform& child = MakeRect(box, "Child", {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
    // The child's centre sits on the box's right edge (+50, 0), which the turn puts straight up, doubled.
    ExpectVec(ScreenCentre(child), {640, 460});
    EXPECT_TRUE(child.ContainsScreenPoint({640, 460}));
    EXPECT_TRUE(child.ContainsScreenPoint({649, 469}));
    EXPECT_FALSE(child.ContainsScreenPoint({652, 460}));
    ExpectVec(*child.ScreenToLocal({640, 470}), {5, 0}); // screen up is the child's own +X
}

TEST_F(UITest, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
    Canvas& canvas = MakeCanvas();
    RectTransform& parent = MakeRect(canvas, "Parent", Centered({0, 0}, {200, 100}));
    RectTransform& rt = MakeRect(parent, "Left half", {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 30);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 140);
    ExpectVec(rt.GetSizeDelta(), {-70, 40});
    ExpectVec(rt.GetSize(), {30, 140});
    ExpectVec(rt.GetAnchorMax(), {0.5f, 1});
}

// The cache must notice changes made through the Transform and the hierarchy, which do not tell the layout.
TEST_F(UITest, LayoutFollowsTransformAndHierarchyChanges) {
    Canvas& canvas = MakeCanvas();
    RectTransform& wide = MakeRect(canvas, "Wide", Centered({-300, 0}, {400, 100}));
    RectTransform& narrow = MakeRect(canvas, "Narrow", Centered({300, 0}, {100, 100}));
    RectTransform& child = MakeRect(wide, "Child", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    EXPECT_NEAR(child.GetSize().x, 400, 1e-3f);

    child.GetTransform().SetParent(&narrow.GetTransform(), false);
    EXPECT_NEAR(child.GetSize().x, 100, 1e-3f);
    ExpectVec(ScreenCentre(child), {940, 360});

    // Back where it was: the earlier cached layout of that tree must not be trusted.
    child.GetTransform().SetParent(&wide.GetTransform(), false);
    EXPECT_NEAR(child.GetSize().x, 400, 1e-3f);
    ExpectVec(ScreenCentre(child), {340, 360});

    wide.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    const auto c = child.GetWorldCorners();
    EXPECT_NEAR(c[2].x - c[0].x, 200, 1e-3f);
}

TEST_F(UITest, AnElementMovedToAnotherCanvasAndBackIsLaidOutAgain) {
    Canvas& first = MakeCanvas("First");
    Canvas& second = MakeCanvas("Second");
    second.SetRenderMode(RenderMode::WorldSpace);
    second.GetComponent<RectTransform>()->SetSizeDelta({4, 2});
    RectTransform& child = MakeRect(first, "Child", Stretched());
    EXPECT_NEAR(child.GetSize().x, 1280, 1e-3f);
    child.GetTransform().SetParent(&second.GetTransform(), false);
    EXPECT_NEAR(child.GetSize().x, 4, 1e-3f);
    // Nothing read the first canvas meanwhile, so its tree looks as it did when it was last laid out.
    child.GetTransform().SetParent(&first.GetTransform(), false);
    EXPECT_NEAR(child.GetSize().x, 1280, 1e-3f);
}

TEST_F(UITest, NonFiniteValuesAreRefusedNamingTheField) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas, "Box", Centered({1, 2}, {10, 10}));
    EXPECT_FALSE(rt.SetAnchoredPosition({std::nanf(""), 0}));
    EXPECT_FALSE(rt.SetSizeDelta({0, INFINITY}));
    ExpectVec(rt.GetAnchoredPosition(), {1, 2});
    ExpectVec(rt.GetSizeDelta(), {10, 10});
    EXPECT_TRUE(log.Contains(LogType::Error, "anchoredPosition"));
    EXPECT_TRUE(log.Contains(LogType::Error, "sizeDelta"));
}

TEST_F(UITest, WorldSpaceCanvasIsPlacedByItsTransform) {
    Canvas& canvas = MakeCanvas();
    canvas.SetRenderMode(RenderMode::WorldSpace);
    auto& root = *canvas.GetComponent<RectTransform>();
    root.SetSizeDelta({4, 2}); // metres
    canvas.GetTransform().SetPosition({10, 0, 5});
    canvas.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0)); // its +X now points along world -Z
    const auto c = root.GetWorldCorners();
    EXPECT_NEAR(c[0].x, 10, 1e-4f);
    EXPECT_NEAR(c[0].y, -1, 1e-4f);
    EXPECT_NEAR(c[0].z, 7, 1e-4f);
    EXPECT_NEAR(c[2].z, 3, 1e-4f);
    EXPECT_FALSE(root.ScreenToLocal({0, 0}).has_value());
}

} // namespace engine::test
