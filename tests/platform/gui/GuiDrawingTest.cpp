/*
 * Checks the quads the GUI records, and the vertices it hands to its renderer, for textures,
 * rects, boxes, rotations and style backgrounds. The fixture installs a renderer that stores the
 * frame instead of showing it: a frame runs the draw callback, the renderer copies the record and
 * the draw commands that do not use the font texture, and the test compares both with the expected
 * corners and colours. A new frame replaces what was stored, so the checks have to come right
 * after the frame they are about.
 */
#include "GuiFixture.h"

#include "platform/render/material/Texture2D.h"

#include <imgui.h>

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace engine::test {

namespace {

/// Keeps, per frame, the item records and the vertices of every draw command that uses a texture other than the
/// font: what the window layer would put on the screen.
class CapturingRenderer final : public IGuiRenderer {
public:
    struct TexturedCommand {
        // Serves as an identity to compare with; it is not dereferenced here.
        const void* texture = nullptr;
        std::vector<ImDrawVert> vertices; ///< in index order
    };
    // Has to be set before the first frame, or the commands that draw text would be counted as
    // textured ones.
    const void* font = nullptr;
    // A copy, so tests can read it after RenderFrame has returned.
    GuiFrameRecord record;
    std::vector<TexturedCommand> commands;

    // Asks for the record, which the tests compare with the vertices.
    bool WantsFrameRecord() const override { return true; }
    void RenderFrame(ImDrawData& data, const GuiFrameRecord& frameRecord) override {
        record = frameRecord;
        commands.clear();
        for (int l = 0; l < data.CmdListsCount; ++l) {
            const ImDrawList& list = *data.CmdLists[l];
            for (const ImDrawCmd& cmd : list.CmdBuffer) {
                // Callback entries carry no geometry. Skipping the font texture drops text and
                // also plain filled shapes, which imgui draws with a white pixel of the font
                // atlas.
                if (cmd.UserCallback || cmd.GetTexID() == font) continue;
                TexturedCommand& c = commands.emplace_back();
                c.texture = cmd.GetTexID();
                // Resolves the indices, which count from the command's vertex offset. A quad has 4
                // vertices but 6 indices, so it is stored as 6 entries, with the two corners
                // shared by its triangles appearing twice.
                for (unsigned i = 0; i < cmd.ElemCount; ++i)
                    c.vertices.push_back(
                        list.VtxBuffer[static_cast<int>(cmd.VtxOffset + list.IdxBuffer[cmd.IdxOffset + i])]);
            }
        }
    }
};

// Uses imgui's shift constants, so it stays right whichever channel order imgui is configured to
// pack. Each cast keeps the low 8 bits and drops the channels above them.
Color FromImColor(ImU32 c) {
    return Color(
        Color32(static_cast<std::uint8_t>(c >> IM_COL32_R_SHIFT), static_cast<std::uint8_t>(c >> IM_COL32_G_SHIFT),
                static_cast<std::uint8_t>(c >> IM_COL32_B_SHIFT), static_cast<std::uint8_t>(c >> IM_COL32_A_SHIFT)));
}

/// True when `p` is one of the corners (within a thousandth of a pixel).
bool IsCorner(const ImDrawVert& v, const std::array<Vector2, 4>& corners) {
    for (const Vector2& c : corners)
        if (std::abs(v.pos.x - c.x) < 1e-3f && std::abs(v.pos.y - c.y) < 1e-3f) return true;
    return false;
}

// Colours whose channels are whole bytes, so that they survive the trip through 8-bit vertex colours exactly.
constexpr Color kTint(1.0f, 0.0f, 0.0f, 0.2f);
// Built from bytes because 128 of 255 has no short decimal form, while the tint's alpha of 0.2 is
// exactly 51 of 255.
const Color kOrange = Color(Color32(255, 128, 0, 255));

} // namespace

// Puts a capturing renderer in place before a test runs its first frame and keeps a pointer for
// reading what was drawn.
class GuiDrawingTest : public GuiTest {
protected:
    GuiDrawingTest() {
        auto renderer = std::make_unique<CapturingRenderer>();
        // Taken before the move below, which leaves `renderer` empty.
        capture = renderer.get();
        capture->font = gui.GetFontTexture().get();
        gui.SetRenderer(std::move(renderer));
    }
    // Not owning: the object was handed over to `gui`, so the pointer is good for as long as `gui`
    // keeps that renderer.
    CapturingRenderer* capture = nullptr;
};

TEST_F(GuiDrawingTest, DrawTextureTintsWithTheGivenColourOrElseTheCurrentGuiColor) {
    const auto texture = Gui::MakeTexture(1, 1, Color::White());
    struct Case {
        const char* call;
        bool passColour;
        Color guiColor;
        Color expected;
    };
    const Case cases[] = {
        {"given colour", true, Color::White(), kOrange},
        {"Gui::color", false, kTint, kTint},
        {"given colour wins over Gui::color", true, kTint, kOrange},
        {"Gui::color starts white", false, Color::White(), Color::White()},
    };
    GuiScript& script = OnGui({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        script.draw = [&] {
            // Left untouched when white, so the last row tests the starting value. As the row
            // before it sets a tint, this also shows that the colour does not carry over into the
            // next pass.
            if (c.guiColor != Color::White()) Gui::color = c.guiColor;
            if (c.passColour)
                Gui::DrawTexture(Rect(10, 20, 30, 40), texture, kOrange);
            else
                Gui::DrawTexture(Rect(10, 20, 30, 40), texture);
        };
        engine.Frame();
        ASSERT_EQ(capture->record.quads.size(), 1u);
        const GuiQuadRecord& q = capture->record.quads[0];
        EXPECT_EQ(q.kind, GuiQuadKind::Texture);
        EXPECT_EQ(q.texture, texture);
        EXPECT_EQ(q.color, c.expected);
        ASSERT_EQ(capture->commands.size(), 1u);
        EXPECT_EQ(capture->commands[0].texture, texture.get());
        ASSERT_EQ(capture->commands[0].vertices.size(), 6u) << "one quad, two triangles";
        for (const ImDrawVert& v : capture->commands[0].vertices) {
            // The record and the vertices are checked separately, since the record could be right
            // while the drawn colour is not.
            EXPECT_EQ(FromImColor(v.col), c.expected);
            EXPECT_TRUE(IsCorner(v, q.corners));
        }
    }
}

TEST_F(GuiDrawingTest, RotateAroundPivotTurnsCornersClockwiseOnScreenInRecordAndVertices) {
    using Corners = std::array<Vector2, 4>;
    struct Case {
        const char* rotation;
        std::vector<std::pair<float, Vector2>> turns; ///< applied in order
        Rect rect;
        Corners expected; ///< top-left, top-right, bottom-right, bottom-left of the rect
    };
    const Rect r(100, 100, 50, 20);
    // With y pointing down, a clockwise quarter turn takes an offset (dx, dy) from the pivot to
    // (-dy, dx). The top-right corner (150, 100) is (50, 0) from (100, 100), turns to (0, 50) and
    // lands on (100, 150). The expected corners keep the order of the unrotated rect, so index 0
    // stays its top-left corner wherever it ends up.
    const Case cases[] = {
        {"none", {}, r, {{{100, 100}, {150, 100}, {150, 120}, {100, 120}}}},
        {"90 about the top-left corner", {{90.0f, {100, 100}}}, r, {{{100, 100}, {100, 150}, {80, 150}, {80, 100}}}},
        {"180 about the centre", {{180.0f, {125, 110}}}, r, {{{150, 120}, {100, 120}, {100, 100}, {150, 100}}}},
        {"-90 about the origin", {{-90.0f, {0, 0}}}, Rect(10, 0, 10, 5), {{{0, -10}, {0, -20}, {5, -20}, {5, -10}}}},
        {"45 then 45 about one pivot",
         {{45.0f, {100, 100}}, {45.0f, {100, 100}}},
         r,
         {{{100, 100}, {100, 150}, {80, 150}, {80, 100}}}},
        {"90 about two pivots",
         {{90.0f, {0, 0}}, {90.0f, {10, 0}}},
         Rect(0, 0, 1, 1),
         // the first turn takes the corners to (0,0) (0,1) (-1,1) (-1,0); the second spins those about (10,0)
         {{{10, -10}, {9, -10}, {9, -11}, {10, -11}}}},
    };
    const auto texture = Gui::MakeTexture(1, 1, Color::White());
    GuiScript& script = OnGui({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        // Turns add up within the pass, and the one called first is applied first; the row with
        // two pivots would give other corners in the reverse order.
        script.draw = [&] {
            for (const auto& [angle, pivot] : c.turns)
                Gui::RotateAroundPivot(angle, pivot);
            Gui::DrawRect(c.rect, Color::Green());
            Gui::DrawTexture(c.rect, texture);
            // Ends the rotation in the middle of the pass, so the third quad must land on the
            // plain rect.
            Gui::ResetMatrix();
            Gui::DrawRect(c.rect, Color::Blue());
        };
        engine.Frame();
        const auto& quads = capture->record.quads;
        ASSERT_EQ(quads.size(), 3u);
        // Covers the rotated rect and the rotated texture, which must land on the same corners.
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(quads[i].corners[k].x, c.expected[k].x, 1e-3f) << "quad " << i << " corner " << k;
                EXPECT_NEAR(quads[i].corners[k].y, c.expected[k].y, 1e-3f) << "quad " << i << " corner " << k;
            }
        EXPECT_EQ(quads[2].corners[0], c.rect.Position()) << "ResetMatrix stops the rotation";
        EXPECT_EQ(quads[2].corners[2], c.rect.Position() + c.rect.Size());
        // One command, since the two plain rects are drawn with the font texture and are filtered
        // out by the renderer.
        ASSERT_EQ(capture->commands.size(), 1u);
        for (const ImDrawVert& v : capture->commands[0].vertices)
            EXPECT_TRUE(IsCorner(v, quads[1].corners)) << "vertex at " << v.pos.x << ", " << v.pos.y;
    }
}

TEST_F(GuiDrawingTest, DrawingInsideAWindowIsRelativeToItsCornerAndThePassStartsUnrotated) {
    // Switched off at the end of the first pass, so the second frame draws the same shapes without
    // asking for a turn.
    bool rotate = true;
    OnGui([&] {
        Gui::BeginWindow("Map", Rect(200, 100, 300, 300));
        if (rotate) Gui::RotateAroundPivot(90.0f, {0, 0}); // the window's corner
        Gui::Box(Rect(10, 0, 20, 10), Color::Red());
        Gui::EndWindow();
        Gui::DrawRect(Rect(10, 0, 20, 10), Color::Red()); // outside: rect relative to the screen, still rotated
        rotate = false;
    });
    engine.Frame();
    const auto& quads = capture->record.quads;
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].kind, GuiQuadKind::Box);
    EXPECT_EQ(quads[0].window, "Map");
    // The box's corner (10, 0) is (210, 100) on the screen. Its offset (10, 0) from the pivot
    // (200, 100) turns to (0, 10), which gives (200, 110); the top-right offset (30, 0) gives
    // (200, 130) in the same way.
    EXPECT_EQ(quads[0].corners[0], Vector2(200, 110));
    EXPECT_EQ(quads[0].corners[1], Vector2(200, 130));
    EXPECT_EQ(quads[1].window, "");
    // The pivot was the window's corner (200, 100) on the screen: (10, 0) -> (200 + 100, 100 - 190).
    EXPECT_NEAR(quads[1].corners[0].x, 300.0f, 1e-3f);
    EXPECT_NEAR(quads[1].corners[0].y, -90.0f, 1e-3f);

    engine.Frame();
    // The box is back at 200 + 10, the window's corner plus its own offset.
    EXPECT_EQ(capture->record.quads[0].corners[0], Vector2(210, 100)) << "the next pass starts without rotation";
}

TEST_F(GuiDrawingTest, MakeTextureHoldsTheColourInEveryPixelAndRefusesBadSizes) {
    struct Case {
        int width, height;
        Color32 colour;
    };
    // The last row has an alpha of 0, which shows that the colour channels are kept even when the
    // pixel is fully transparent. Its 3 by 2 size also makes swapped dimensions visible.
    const Case cases[] = {{1, 1, {255, 0, 0, 255}}, {1, 1, {10, 20, 30, 40}}, {3, 2, {0, 255, 128, 0}}};
    for (const Case& c : cases) {
        const auto texture = Gui::MakeTexture(c.width, c.height, Color(c.colour));
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->GetWidth(), c.width);
        EXPECT_EQ(texture->GetHeight(), c.height);
        for (const Color32& p : texture->GetPixels32())
            EXPECT_EQ(p, c.colour) << c.colour.ToString();
        EXPECT_EQ(texture->GetPixel(0, 0), Color(c.colour));
        // A newly built texture gives the baseline, so the check does not depend on a particular
        // version number.
        EXPECT_GT(texture->GetAppliedVersion(), Texture2D(1, 1).GetAppliedVersion()) << "applied, ready to upload";
    }
    EXPECT_THROW(Gui::MakeTexture(0, 1, Color::Red()), std::invalid_argument);
    // One past the limit in a single dimension, while the other is valid.
    EXPECT_THROW(Gui::MakeTexture(1, Texture2D::kMaxSize + 1, Color::Red()), std::invalid_argument);
}

TEST_F(GuiDrawingTest, NullTextureOrNonFiniteRectIsReportedAndDrawsNothing) {
    const auto texture = Gui::MakeTexture(1, 1, Color::White());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    OnGui([&] {
        Gui::DrawTexture(Rect(0, 0, 10, 10), nullptr);
        Gui::DrawTexture(Rect(nan, 0, 10, 10), texture);
        Gui::DrawRect(Rect(0, 0, nan, 10), Color::Red());
        // Refused, so the rotation in effect stays as it was and the rect drawn next is not
        // turned.
        Gui::RotateAroundPivot(nan, {0, 0});
        // The one valid call comes last, to show that the pass goes on after the refused ones.
        Gui::DrawRect(Rect(0, 0, 10, 10), Color::Red());
    });
    engine.Frame();
    ASSERT_EQ(capture->record.quads.size(), 1u);
    EXPECT_EQ(capture->record.quads[0].corners[2], Vector2(10, 10)) << "the bad rotation was not taken";
    // Both texture calls were refused, and the remaining plain rect is not captured as a textured
    // command.
    EXPECT_TRUE(capture->commands.empty());
    const auto errors = log.Messages(LogType::Error);
    // One message per refused call, in the order of the calls, which is what the indices below
    // rely on.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("Gui.DrawTexture: the texture is null"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Gui.DrawTexture"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("Gui.DrawRect: rect"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("Gui.RotateAroundPivot"), std::string::npos) << errors[3];
}

TEST_F(GuiDrawingTest, StyleBackgroundTexturesCoverTheWindowTheLabelsFrameAndTheField) {
    const auto windowFill = Gui::MakeTexture(1, 1, Color::Blue());
    const auto labelFill = Gui::MakeTexture(1, 1, Color::Green());
    const auto fieldFill = Gui::MakeTexture(1, 1, Color::Red());
    GuiStyle window;
    window.backgroundTexture = windowFill;
    GuiStyle label;
    label.backgroundTexture = labelFill;
    // Widens the label's frame by 5 pixels on the left and right and by 3 above and below.
    label.padding = Vector2(5.0f, 3.0f);
    GuiStyle field;
    field.backgroundTexture = fieldFill;
    field.fixedHeight = 28.0f;
    std::string text = "text";
    const Rect rect(50, 40, 300, 200);
    OnGui([&] {
        Gui::BeginWindow("##filled", rect, GuiWindowFlags::NoTitleBar, window);
        Gui::Label("label", label);
        Gui::SetNextControlName("field");
        Gui::TextField("field", text, 0, field);
        Gui::EndWindow();
    });
    engine.Frame();
    const GuiTextRecord* labelRecord = capture->record.FindText("label");
    const GuiTextRecord* fieldRecord = capture->record.FindNamed("field");
    ASSERT_TRUE(labelRecord && fieldRecord);
    // Follows the same corner order as the quad records, although IsCorner accepts a vertex on any
    // of the four.
    const auto corners = [](const Rect& r) {
        return std::array<Vector2, 4>{Vector2(r.XMin(), r.YMin()), Vector2(r.XMax(), r.YMin()),
                                      Vector2(r.XMax(), r.YMax()), Vector2(r.XMin(), r.YMax())};
    };
    struct Expected {
        const void* texture;
        Rect rect;
    };
    // The label is compared by its frame, which includes the padding, and not by the rect of its
    // text.
    const Expected expected[] = {
        {windowFill.get(), rect}, {labelFill.get(), labelRecord->frame}, {fieldFill.get(), fieldRecord->rect}};
    // Three different textures cannot share a command, so each background has its own. The window
    // comes first because its background lies behind the others.
    ASSERT_EQ(capture->commands.size(), 3u) << "window, label and field, in drawing order";
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(capture->commands[i].texture, expected[i].texture);
        ASSERT_EQ(capture->commands[i].vertices.size(), 6u);
        for (const ImDrawVert& v : capture->commands[i].vertices)
            EXPECT_TRUE(IsCorner(v, corners(expected[i].rect))) << "vertex at " << v.pos.x << ", " << v.pos.y;
    }
    EXPECT_FLOAT_EQ(fieldRecord->rect.height, 28.0f);
    // The text line of 13 pixels plus the padding of 3 above and 3 below makes 19.
    EXPECT_FLOAT_EQ(labelRecord->frame.height, 13.0f + 6.0f);
}

} // namespace engine::test
