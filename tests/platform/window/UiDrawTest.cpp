// The 2D layers of the frame: the retained UI (image fills, text in its rectangle, controls) and the immediate-mode
// GUI's windows.

#include "WindowFixture.h"

#include "platform/gui/GuiFont.h"
#include "platform/ui/graphics/RawImage.h"
#include "platform/window/ImageFiles.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>

namespace engine::test {
namespace {

class UiDrawTest : public WindowTest {
protected:
    /// A rect of the UI in screen pixels (origin bottom-left), from its corners.
    static void Box(const RectTransform& rt, int (&out)[4]) {
        // Corner 0 is the lower left and corner 2 the upper right, so out holds left, bottom,
        // right, top. Fractions are cut off.
        const auto c = rt.GetWorldCorners();
        out[0] = static_cast<int>(c[0].x);
        out[1] = static_cast<int>(c[0].y);
        out[2] = static_cast<int>(c[2].x);
        out[3] = static_cast<int>(c[2].y);
    }
    static bool Dark(Color32 c) { return c.r < 90 && c.g < 90 && c.b < 90; }
};

TEST_F(UiDrawTest, PanelLabelAndButtonDrawInTheirRectangles) {
    const FixtureScene s = BuildFixtureScene();
    engine.RunFrames(2);
    const FrameImage frame = Backend().ReadFrame();
    int panel[4], label[4], button[4];
    Box(*s.panel, panel);
    Box(*s.label, label);
    Box(*s.button, button);
    // The samples below sit a pixel or two from the edges, so the layout is pinned first: 10
    // pixels from the left and from the top.
    ASSERT_EQ(panel[0], 10);
    ASSERT_EQ(panel[3], kHeight - 10);

    // The panel's colour fills it up to its edges and no further.
    EXPECT_TRUE(Near(frame.At(panel[0] + 1, panel[3] - 2), kPanel, 3))
        << Describe(frame.At(panel[0] + 1, panel[3] - 2));
    EXPECT_TRUE(Near(frame.At(panel[2] - 2, panel[1] + 1), kPanel, 3))
        << Describe(frame.At(panel[2] - 2, panel[1] + 1));
    // Two pixels past the right edge. The wide tolerance makes sure that even a faint spill of the
    // panel's colour fails.
    EXPECT_FALSE(Near(frame.At(panel[2] + 2, panel[1] + 1), kPanel, 30));
    EXPECT_TRUE(Near(frame.At(button[0] + 2, button[1] + 2), kButton, 3))
        << Describe(frame.At(button[0] + 2, button[1] + 2));

    // Text pixels lie inside the label's rectangle, starting at its upper-left as the label is aligned.
    const int inLabel = Count(frame, label[0], label[1], label[2], label[3], Dark);
    EXPECT_GT(inLabel, 60);
    // The strip from the button's top to the label's bottom, across the whole panel: text that ran
    // out of its rectangle would show here.
    const int belowLabel = Count(frame, panel[0], button[3], panel[2], label[1], Dark);
    EXPECT_EQ(belowLabel, 0) << "between the label and the button";
    // Both start at the far end, so if no dark pixel is found minX stays at kWidth and the check
    // fails. y grows upwards, so the largest y is the top of the text.
    int minX = kWidth, maxY = 0;
    for (int y = label[1]; y < label[3]; ++y)
        for (int x = label[0]; x < label[2]; ++x)
            if (Dark(frame.At(x, y))) {
                minX = std::min(minX, x);
                maxY = std::max(maxY, y);
            }
    EXPECT_LE(minX - label[0], 4);
    EXPECT_LE(label[3] - maxY, 10) << "the first line hangs from the top";

    // The caption is centred in the button.
    long sumX = 0, n = 0;
    for (int y = button[1]; y < button[3]; ++y)
        for (int x = button[0]; x < button[2]; ++x)
            if (Dark(frame.At(x, y))) {
                sumX += x;
                ++n;
            }
    // Fatal, as n divides the sum on the next line.
    ASSERT_GT(n, 30);
    // The mean x of the dark pixels stands for the middle of the caption; 6 pixels of slack allow
    // for letters of uneven weight.
    EXPECT_NEAR(static_cast<double>(sumX) / n, (button[0] + button[2]) / 2.0, 6.0);
}

/// Whether a point lies inside a polygon (even-odd rule).
bool Contains(const std::vector<Vector2>& polygon, Vector2 p) {
    // Counts the edges to the right of the point, flipping at each. For a square from 0 to 10 and
    // the point (5, 5), the sides at x = 0 and x = 10 both span y = 5 but only the second is to
    // the right, so one flip leaves it inside.
    bool inside = false;
    // j trails i by one and starts at the last vertex, which closes the polygon. An empty one
    // never enters the loop and contains nothing.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 a = polygon[i], b = polygon[j];
        // An edge counts only if its ends lie on different sides of p.y. This skips level edges,
        // which would divide by zero, and counts a vertex shared by two edges once.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

TEST_F(UiDrawTest, FilledImagesCoverExactlyTheirFillPolygon) {
    MakeCamera({0.0f, 0.0f, -5.0f}, Vector3::Zero());
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    RectTransform* rt = MakeRect(*canvas, "Dial", {60.0f, 20.0f}, {200.0f, 200.0f});
    Image* image = rt->GetGameObject().AddComponent<Image>();
    image->color = kButton;
    image->type = ImageType::Filled;
    struct Case {
        FillMethod method;
        float amount;
    };
    // Radial fills past half a turn are concave; the linear ones stay convex.
    for (const Case c :
         {Case{FillMethod::Radial360, 0.75f}, Case{FillMethod::Radial360, 0.3f}, Case{FillMethod::Radial180, 0.6f},
          Case{FillMethod::Radial90, 0.9f}, Case{FillMethod::Vertical, 0.4f}}) {
        image->SetFillMethod(c.method);
        image->SetFillAmount(c.amount);
        engine.RunFrames(1);
        const FrameImage frame = Backend().ReadFrame();
        const std::vector<Vector2> polygon = image->GetFillPolygon(); // about the pivot: the top-left corner
        // The polygon is relative to the rectangle's top-left corner, so that corner's screen
        // position is taken from each point before the test. The centre is 100 right of it and 100
        // below.
        const Vector2 pivot{60.0f, kHeight - 20.0f}, centre{160.0f, kHeight - 120.0f};
        int checked = 0;
        for (float y = -90.0f; y <= 90.0f; y += 15.0f)
            for (float x = -90.0f; x <= 90.0f; x += 15.0f) {
                // The half pixel aims at a pixel's centre and keeps the samples off the lines
                // through the middle, where a three-quarter radial fill has its edges.
                const Vector2 screen = centre + Vector2{x + 0.5f, y + 0.5f};
                const bool filled = Near(PixelAt(frame, screen), kButton, 3);
                EXPECT_EQ(filled, Contains(polygon, screen - pivot))
                    << static_cast<int>(c.method) << " at " << c.amount << ", point " << x << ", " << y;
                ++checked;
            }
        // From -90 to 90 in steps of 15 makes 13 points each way; this guards against a grid that
        // silently checks fewer.
        EXPECT_EQ(checked, 13 * 13);
    }
}

TEST_F(UiDrawTest, SpritesShowTheirTextureFileTheRightWayUp) {
    MakeCamera({0.0f, 0.0f, -5.0f}, Vector3::Zero());
    // A 2 x 2 picture: red on the top row, blue on the bottom, as a file stores it (top first) read back.
    FrameImage picture;
    picture.width = picture.height = 2;
    // Pixels are stored bottom row first, so the two blue ones are the bottom row.
    picture.pixels = {Color::Blue().ToColor32(), Color::Blue().ToColor32(), Color::Red().ToColor32(),
                      Color::Red().ToColor32()};
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "tess_ui_sprite.png";
    ASSERT_EQ(ImageFiles::WritePng(path.string(), picture), "");
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    RectTransform* rt = MakeRect(*canvas, "Flag", {20.0f, 20.0f}, {100.0f, 100.0f});
    Image* image = rt->GetGameObject().AddComponent<Image>();
    image->SetSprite({path.string(), {0.0f, 0.0f, 2.0f, 2.0f}});
    engine.RunFrames(1);
    // Removed only after the frame that draws the sprite, since the image knows it by its path.
    std::filesystem::remove(path);
    const FrameImage frame = Backend().ReadFrame();
    // The image spans 20 to 120 from the left and from the top. The samples lie 10 pixels inside
    // its top and bottom edges, far from the middle where the two rows meet.
    const Color32 top = frame.At(70, kHeight - 30), bottom = frame.At(70, kHeight - 110);
    EXPECT_TRUE(Reddish(top)) << Describe(top);
    EXPECT_TRUE(Bluish(bottom)) << Describe(bottom);
    EXPECT_TRUE(log.Messages(LogType::Error).empty()) << LastError();
}

TEST_F(UiDrawTest, RawImagesShowThePartOfTheirTextureTheUvRectPicksTintedByTheirColour) {
    MakeCamera({0.0f, 0.0f, -5.0f}, Vector3::Zero());
    // Two texels: blue on the left, white on the right.
    auto texture = std::make_shared<Texture2D>(2, 1);
    // Without point filtering the two texels would blend into each other and the samples would not
    // be pure colours.
    texture->filterMode = FilterMode::Point;
    texture->SetPixels32({Color::Blue().ToColor32(), Color::White().ToColor32()});
    texture->Apply();
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    struct Case {
        const char* what;
        bool textured;
        Rect uvRect;
        Color color;
        Color left, right; // expected at a quarter and three quarters across
    };
    // The colour multiplies the texture, so the white texel tinted with the panel's colour gives
    // that colour. In the mirrored case u runs from 1 down to 0: a quarter across is 0.75, the
    // white texel, and three quarters across is 0.25, the blue one.
    const Case cases[] = {
        {"whole texture", true, {0.0f, 0.0f, 1.0f, 1.0f}, Color::White(), Color::Blue(), Color::White()},
        {"right texel, tinted", true, {0.5f, 0.0f, 0.5f, 1.0f}, kPanel, kPanel, kPanel},
        {"mirrored", true, {1.0f, 0.0f, -1.0f, 1.0f}, Color::White(), Color::White(), Color::Blue()},
        {"no texture: plain colour", false, {0.0f, 0.0f, 1.0f, 1.0f}, kButton, kButton, kButton},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Rows are 50 apart and 40 high, which leaves a gap of 10 between neighbours.
        const float y = 10.0f + 50.0f * static_cast<float>(i);
        RectTransform* rt = MakeRect(*canvas, cases[i].what, {20.0f, y}, {80.0f, 40.0f});
        auto* image = rt->GetGameObject().AddComponent<RawImage>();
        image->texture = cases[i].textured ? texture : nullptr;
        image->uvRect = cases[i].uvRect;
        image->color = cases[i].color;
    }
    engine.RunFrames(1);
    const FrameImage frame = Backend().ReadFrame();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The middle of each row: 10 to its top plus half of 40. Across, the images span 20 to
        // 100, so 40 and 80 are the quarter points.
        const int y = kHeight - static_cast<int>(30.0f + 50.0f * static_cast<float>(i));
        EXPECT_TRUE(Near(frame.At(40, y), c.left, 3)) << c.what << ", left: " << Describe(frame.At(40, y));
        EXPECT_TRUE(Near(frame.At(80, y), c.right, 3)) << c.what << ", right: " << Describe(frame.At(80, y));
    }
    // The images end at x = 100, so this is 5 pixels beyond the first one.
    EXPECT_TRUE(Near(frame.At(105, kHeight - 30), kBackground, 3)) << "nothing past the rectangle";
}

TEST_F(UiDrawTest, TheGuiWindowShowsItsTitleBarBodyAndText) {
    BuildFixtureScene();
    engine.RunFrames(2);
    const FrameImage frame = Backend().ReadFrame();
    // The GUI's rect is in GUI pixels (origin top-left): x 170..310, y 10..80. The dark style's title bar of the
    // focused window, and its near-black body.
    const Color title{0.16f, 0.29f, 0.48f};
    const int top = kHeight - 10;
    const int titlePixels = Count(frame, 172, top - 16, 308, top - 2, [&](Color32 c) { return Near(c, title, 6); });
    // The strip is 136 x 14 pixels; half of it is enough, because the title's letters cover some
    // of the bar.
    EXPECT_GT(titlePixels, 136 * 14 / 2);
    // Starts 22 pixels below the window's top to stay clear of the title bar, and ends 2 pixels
    // short of its bottom edge.
    const int body = Count(frame, 172, kHeight - 78, 308, top - 22, [](Color32 c) { return c.r < 40 && c.g < 40; });
    EXPECT_GT(body, 136 * 30 / 2);
    const int bright = Count(frame, 172, kHeight - 78, 308, top - 22, [](Color32 c) { return c.r > 180 && c.g > 180; });
    EXPECT_GT(bright, 20) << "the label's text";
    EXPECT_FALSE(Near(frame.At(165, top - 8), title, 30)) << "nothing left of the window";
}

/// A GUI window holding one styled text field; keeps where the field was drawn (GUI pixels).
class StyledField : public Behaviour {
public:
    GuiStyle style;
    std::string text = "HHHH";
    // Written while the GUI is drawn, so it means something only after a frame has run.
    Rect field;
    void OnGUI() override {
        GuiStyle window;
        window.backgroundColor = Color::Black();
        // ImGui does not show what follows ## in a label; it serves only as the window's id.
        if (Gui::BeginWindow("##field", Rect(20.0f, 20.0f, 280.0f, 80.0f), GuiWindowFlags::NoTitleBar, window)) {
            Gui::TextField("line", text, 0, style);
            // ImGui reports the rectangle of the last item, so it has to be read right after the
            // text field, before anything else is drawn.
            const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
            field = Rect::MinMaxRect(min.x, min.y, max.x, max.y);
        }
        // Called whatever BeginWindow returned, since ImGui wants each Begin matched by an End.
        Gui::EndWindow();
    }
};

TEST_F(UiDrawTest, AStyledTextFieldShowsItsBackgroundAndItsTextInItsColours) {
    MakeCamera({0.0f, 0.0f, -5.0f}, Vector3::Zero());
    // The font's path below is relative to this folder, so it has to be set before FromFile.
    GuiFont::SetAssetsFolder(AssetsDir());
    StyledField* drawn = GameObject::Create("Field")->AddComponent<StyledField>();
    const Color fill(0.1f, 0.6f, 0.2f, 1.0f);
    drawn->style.backgroundColor = fill;
    drawn->style.color = Color::Red();
    drawn->style.font = GuiFont::FromFile("fonts/DejaVuSansMono.ttf", 24.0f);
    drawn->style.fixedHeight = 36.0f;
    drawn->style.padding = Vector2(6.0f, 6.0f);
    engine.RunFrames(2);
    ASSERT_TRUE(drawn->style.font) << LastError();
    const Rect f = drawn->field;
    EXPECT_FLOAT_EQ(f.height, 36.0f);

    const FrameImage frame = Backend().ReadFrame();
    const int x0 = static_cast<int>(f.XMin()) + 1, x1 = static_cast<int>(f.XMax()) - 1;
    // GUI pixels count down from the top and frame pixels up from the bottom, so the field's lower
    // edge gives y0. With a height of 240 and a field from 40 to 76, y0 is 165 and y1 is 199. The
    // extra pixel on each side keeps the edges out of the counts.
    const int y0 = kHeight - static_cast<int>(f.YMax()) + 1, y1 = kHeight - static_cast<int>(f.YMin()) - 1;
    const int area = (x1 - x0) * (y1 - y0);
    const int background = Count(frame, x0, y0, x1, y1, [&](Color32 c) { return Near(c, fill, 6); });
    const int text = Count(frame, x0, y0, x1, y1, Reddish);
    EXPECT_GT(background, area / 2) << "the field's fill";
    EXPECT_GT(text, 60) << "four letters at 24 pixels";
    // The letters sit in the field's left part, inside the padding, and are about a line high.
    int minX = kWidth, maxX = 0, minY = kHeight, maxY = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Reddish(frame.At(x, y))) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    // The padding is 6 and x0 is already one pixel inside the field, so this leaves one pixel of
    // slack for the soft edge of the first letter.
    EXPECT_GE(minX, x0 + 4);
    EXPECT_LT(maxX, x0 + 100);
    EXPECT_GT(maxY - minY, 12) << "the letters are drawn at the font's size";
    // The strip begins 2 pixels beyond the field's right edge, as x1 lies one pixel inside it.
    EXPECT_EQ(Count(frame, x1 + 3, y0, x1 + 30, y1, [&](Color32 c) { return Near(c, fill, 6); }), 0)
        << "nothing of the fill outside the field";
    EXPECT_TRUE(log.Messages(LogType::Error).empty()) << LastError();
}

} // namespace
} // namespace engine::test
