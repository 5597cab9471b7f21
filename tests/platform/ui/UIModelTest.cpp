/*
 * Checks the draw lists that UIModel::Build makes from the live scene: which elements are in them
 * and in what order, with what final colours and with what polygon on the screen. Each test builds
 * canvases with the UITest helpers, sets fields straight on the components and calls Build without
 * running a frame in between. The list is a result by value, so the first test builds it again
 * after each change to the scene.
 */
#include "UITestSupport.h"

#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Outline.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/model/UIModel.h"

namespace engine::test {

namespace {

// Gives the object names in item order, so that one comparison shows a wrong order, an extra
// element or a missing one.
std::vector<std::string> Names(const UICanvasDraw& c) {
    std::vector<std::string> out;
    for (const UIDrawItem& i : c.items)
        out.push_back(i.graphic->GetGameObject().GetName());
    return out;
}

} // namespace

TEST_F(UITest, DrawListRunsBackToFrontAcrossAndInsideCanvases) {
    Canvas& hud = MakeCanvas("Hud", 2);
    Canvas& menu = MakeCanvas("Menu", 1);
    Image& panel = MakeImage(menu, "Panel", Stretched());
    MakeImage(panel, "A");
    MakeImage(panel, "B");
    MakeImage(menu, "C");
    MakeImage(hud, "Ammo");
    Image& hidden = MakeImage(menu, "Hidden");
    hidden.SetEnabled(false);
    MakeImage(menu, "Inactive").GetGameObject().SetActive(false);

    std::vector<UICanvasDraw> draw = UIModel::Build(engine);
    ASSERT_EQ(draw.size(), 2u);
    // Menu comes first although Hud was made first, because sorting order 1 is drawn before 2.
    // Hidden is left out for its disabled Image, Inactive for its switched-off object.
    EXPECT_EQ(draw[0].canvas.Get(), &menu);
    EXPECT_EQ(Names(draw[0]), (std::vector<std::string>{"Panel", "A", "B", "C"}));
    EXPECT_EQ(Names(draw[1]), (std::vector<std::string>{"Ammo"}));

    // Moving Panel behind C takes A and B along, since an element's children follow it before its
    // next sibling does.
    panel.GetTransform().SetAsLastSibling();
    draw = UIModel::Build(engine);
    EXPECT_EQ(Names(draw[0]), (std::vector<std::string>{"C", "Panel", "A", "B"}));
    hud.SetEnabled(false);
    // A disabled canvas gives no entry at all, rather than one without items.
    EXPECT_EQ(UIModel::Build(engine).size(), 1u);
}

TEST_F(UITest, DrawColoursCombineOwnColourTintAndGroupAlpha) {
    Canvas& canvas = MakeCanvas();
    RectTransform& holder = MakeRect(canvas, "Holder", Stretched());
    holder.GetGameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image& image = MakeImage(holder, "Button", Centered({0, 0}, {100, 40}));
    image.color = {1, 0.5f, 0.5f, 0.8f};
    auto* button = image.GetGameObject().AddComponent<Button>();
    button->interactable = false; // disabled tint (0.78, 0.78, 0.78, 0.5)
    auto* text = MakeRect(image, "Label", Stretched()).GetGameObject().AddComponent<Text>();
    text->color = {0, 0, 0, 0.5f};
    text->SetText("a<color=#FF000080>b</color>");
    auto* outline = text->GetGameObject().AddComponent<Outline>();
    outline->effectColor = {0, 0, 1, 1};

    const std::vector<UICanvasDraw> draw = UIModel::Build(engine);
    ASSERT_EQ(draw[0].items.size(), 2u);
    const UIDrawItem& img = draw[0].items[0];
    // Green is 0.5 x 0.78 = 0.39; alpha is 0.8 x 0.5 (tint) x 0.5 (group) = 0.2.
    ExpectColor(img.color, {0.78f, 0.39f, 0.39f, 0.8f * 0.5f * 0.5f});
    // The screen's centre (640, 360) less half of 100 x 40 gives (590, 340).
    ExpectVec({img.corners[0].x, img.corners[0].y}, {590, 340});
    ASSERT_EQ(img.polygon.size(), 4u);

    const UIDrawItem& label = draw[0].items[1];
    EXPECT_EQ(label.kind, UIDrawItem::Kind::Text);
    ASSERT_EQ(label.text.runs.size(), 2u);
    ExpectColor(*label.text.runs[0].color, {0, 0, 0, 0.25f});                // the Text's colour x group alpha
    ExpectColor(*label.text.runs[1].color, {1, 0, 0, 128.0f / 255 * 0.25f}); // its own, faded with the Text
    ASSERT_TRUE(label.outline.has_value());
    ExpectColor(label.outline->color, {0, 0, 1, 0.25f});
    EXPECT_EQ(label.text.fontSize, Text::kDefaultFontSize);
}

TEST_F(UITest, FilledImagesCarryTheirFilledPolygonOnScreen) {
    Canvas& canvas = MakeCanvas();
    // With anchors and pivot at zero the bar starts at x = 100 and is 200 wide, so a quarter of it
    // ends at 150.
    Image& bar = MakeImage(canvas, "Bar", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 20}});
    bar.type = ImageType::Filled;
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillAmount(0.25f);
    bar.SetSprite({"ui/bar", {0, 0, 64, 8}});
    const UIDrawItem item = UIModel::Build(engine)[0].items[0];
    EXPECT_EQ(item.image.sprite.texture, "ui/bar");
    EXPECT_FLOAT_EQ(item.image.fillAmount, 0.25f);
    ASSERT_EQ(item.polygon.size(), 4u);
    float maxX = 0;
    for (const Vector3& p : item.polygon)
        maxX = std::max(maxX, p.x);
    EXPECT_NEAR(maxX, 150, 1e-3f); // a quarter of 100 .. 300
}

} // namespace engine::test
