/*
 * Draws an immediate-mode GUI on top of Dear ImGui. Calls that draw or lay out ask GuiSystem's
 * Enter first and do nothing when it refuses; controls then tell the layout stack before and after
 * their item and leave a record of what was shown. Windows, groups and scroll views push a block
 * that the matching End call closes, so they must nest. What outlives a single call, such as focus
 * requests, the drawing matrix and reported scroll positions, is kept in GuiSystem.
 */
#include "platform/gui/Gui.h"

#include "platform/gui/GuiFont.h"
#include "platform/gui/GuiItemStyle.h"
#include "platform/gui/GuiRichText.h"
#include "platform/gui/GuiSystem.h"
#include "platform/gui/GuiTextEdit.h"
#include "platform/log/Log.h"
#include "platform/render/material/Texture2D.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One value for the whole process, not one for each engine.
Color Gui::color = Color::White();

namespace {

ImVec2 ToIm(Vector2 v) {
    return {v.x, v.y};
}

ImU32 ToImColor(const Color& c) {
    const Color32 c32 = c.ToColor32();
    return IM_COL32(c32.r, c32.g, c32.b, c32.a);
}

/// The current engine's GUI when it exists; for reads that should not make one.
GuiSystem* Existing() {
    const Engine* engine = Engine::Current();
    return engine ? engine->FindService<GuiSystem>() : nullptr;
}

Color StyleColor(ImGuiCol which) {
    const ImVec4& v = ImGui::GetStyleColorVec4(which);
    return {v.x, v.y, v.z, v.w};
}

// Valid only directly after an item, because the next item submitted replaces these values.
Rect LastItemRect() {
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool IsFinite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

/// What a caption shows: the part before "##".
std::string_view Shown(std::string_view caption) {
    // Without "##", find returns npos and the whole caption is kept. "Save##2" shows "Save", and
    // "##2" shows nothing.
    return caption.substr(0, caption.find("##"));
}

/// The rect's corners in screen GUI pixels: offset by the current window, then through the drawing matrix.
template <class Matrix> std::array<Vector2, 4> Corners(const Rect& r, const Matrix& m) {
    // The order is top-left, top-right, bottom-right, bottom-left, and DrawTexture's texture
    // coordinates depend on it. In a window at (100, 50), the rect (10, 20, 30, 40) runs from
    // (110, 70) to (140, 110) before the matrix is applied.
    const ImVec2 o = ImGui::GetWindowPos();
    const float x0 = o.x + r.x;
    const float y0 = o.y + r.y;
    const float x1 = x0 + r.width;
    const float y1 = y0 + r.height;
    return {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
}

} // namespace

// ---------------------------------------------------------------- windows and layout

bool Gui::BeginWindow(std::string_view title, const Rect& rect, GuiWindowFlags flags, const GuiStyle& style) {
    GuiSystem* s = GuiSystem::Current();
    if (!s || !s->Enter("BeginWindow")) return false;
    std::string name(title);
    // A title such as "##hud" shows nothing but still identifies the window, so it is kept. Only a
    // title with neither text nor "##" is replaced, as ImGui needs a name that is not empty.
    if (Shown(name).empty() && name.find("##") == std::string::npos) {
        Log::Error("Gui.BeginWindow: the title is empty; the window is called 'Untitled'");
        name = "Untitled";
    }
    Rect r = rect;
    if (!IsFinite(r)) {
        Log::Error("Gui.BeginWindow '{0}': rect {1} is not finite; the window is put at the origin", name, rect);
        r = Rect(0.0f, 0.0f, 0.0f, 0.0f);
    }
    const GuiItemStyle c(style, "BeginWindow");
    // Always makes the caller's rect win in every frame over the position and size ImGui
    // remembers.
    ImGui::SetNextWindowPos(ImVec2(r.XMin(), r.YMin()), ImGuiCond_Always);
    // A size of 0 would ask the library to fit the contents; the library's minimum size applies anyway.
    ImGui::SetNextWindowSize(ImVec2(std::max(r.XMax() - r.XMin(), 1.0f), std::max(r.YMax() - r.YMin(), 1.0f)),
                             ImGuiCond_Always);
    ImGuiWindowFlags f = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                         ImGuiWindowFlags_NoSavedSettings;
    if (HasFlag(flags, GuiWindowFlags::NoTitleBar)) f |= ImGuiWindowFlags_NoTitleBar;
    if (HasFlag(flags, GuiWindowFlags::NoBackground)) f |= ImGuiWindowFlags_NoBackground;
    if (HasFlag(flags, GuiWindowFlags::NoScrollbar))
        f |= ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
    if (HasFlag(flags, GuiWindowFlags::NoInputs)) f |= ImGuiWindowFlags_NoInputs;

    // The font and the text colour last until the window ends (its title and contents use them); the rest only
    // matters to the window's beginning.
    ImFont* imFont = s->FindFont(style.font);
    // The font the text is really drawn in, for the record: the style's if it was found, otherwise
    // the window's.
    const std::shared_ptr<GuiFont> font = imFont ? style.font : s->WindowFont();
    if (imFont) ImGui::PushFont(imFont);
    ImGui::PushStyleColor(ImGuiCol_Text, ToImColor(style.color));
    const bool styledBackground = c.HasBackground() && !HasFlag(flags, GuiWindowFlags::NoBackground);
    // How many variables are pushed depends on the style and flags, and the pop after Begin has to
    // match.
    int vars = 0;
    if (styledBackground) ImGui::PushStyleColor(ImGuiCol_WindowBg, ToImColor(style.backgroundColor));
    if (styledBackground || HasFlag(flags, GuiWindowFlags::NoBackground)) {
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
        ++vars;
    }
    if (c.padding) {
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ToIm(*c.padding));
        ++vars;
    }
    // A size in the style is taken as it is; otherwise the base size is scaled. A base of 20 and a
    // scale of 1.5 give 30 pixels, which is stored in the window as 30 / 20 = 1.5.
    const float pixels = c.fontSize > 0.0f ? c.fontSize : ImGui::GetCurrentContext()->FontBaseSize * c.fontScale;
    // The window keeps its scale from frame to frame: set it before it begins, so that its title is sized by it.
    if (ImGuiWindow* known = ImGui::FindWindowByName(name.c_str()))
        known->FontWindowScale = pixels / ImGui::GetCurrentContext()->FontBaseSize;
    const bool visible = ImGui::Begin(name.c_str(), nullptr, f);
    // Popped as soon as Begin has used them, so that border, padding and background colour do not
    // reach child windows in the contents.
    ImGui::PopStyleVar(vars);
    if (styledBackground) ImGui::PopStyleColor();
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    // Before a window's first Begin, FindWindowByName finds nothing to set, so the size is set
    // again now that the window exists.
    GuiItemStyle::SetFontPixels(pixels);
    if (styledBackground && style.backgroundTexture) {
        // Below the title bar, over the library's own fill (the style's colour), under the contents.
        const ImVec2 min(window->Pos.x, window->Pos.y + window->TitleBarHeight());
        const ImVec2 max(window->Pos.x + window->Size.x, window->Pos.y + window->Size.y);
        // false replaces the current clip rectangle instead of intersecting with it. After Begin
        // that rectangle covers only the inner area, while the texture has to reach the window's
        // edges.
        ImGui::PushClipRect(min, max, false);
        window->DrawList->AddImage(style.backgroundTexture.get(), min, max, ImVec2(0, 1), ImVec2(1, 0));
        ImGui::PopClipRect();
        // The draw list holds a raw pointer and is rendered after this call returns, so the frame
        // shares ownership of the texture until then.
        s->frameTextures_.push_back(style.backgroundTexture);
    }
    // Pushed whether or not the window is visible, because ImGui's Begin needs its End in either
    // case. The text colour, and the font if one was found, are still pushed here; the pops above
    // cover only the rest.
    s->blocks_.push_back({GuiSystem::BlockKind::Window, name, 1, imFont != nullptr});
    s->windowFonts_.push_back(font);
    s->layout_.PushScope();
    // Read from the window and not from the caller's rect, since ImGui's minimum size may have
    // enlarged it.
    const Rect placed(window->Pos.x, window->Pos.y, window->Size.x, window->Size.y);
    // A window without inputs lets the mouse through, so it claims no region.
    if (!HasFlag(flags, GuiWindowFlags::NoInputs)) s->AddMouseRegion(placed);
    if (s->recording_) {
        const Color fill = styledBackground                               ? style.backgroundColor
                           : HasFlag(flags, GuiWindowFlags::NoBackground) ? Color::Clear()
                                                                          : StyleColor(ImGuiCol_WindowBg);
        s->record_.windows.push_back({name, placed, fill, styledBackground ? style.backgroundTexture : nullptr,
                                      Vector2(window->WindowPadding.x, window->WindowPadding.y), style.color,
                                      ImGui::GetFontSize(), font});
    }
    // False here means only that the contents are not visible; the block is open and still has to
    // be ended.
    return visible;
}

void Gui::EndWindow() {
    if (GuiSystem* s = GuiSystem::Current(); s && s->Enter("EndWindow"))
        s->CloseBlock(GuiSystem::BlockKind::Window, "EndWindow");
}

// Groups exist only in the layout stack and open no ImGui window, so their block carries no name.
void Gui::BeginHorizontal() {
    GuiSystem* s = GuiSystem::Current();
    if (!s || !s->Enter("BeginHorizontal")) return;
    s->layout_.BeginGroup(GuiLayoutStack::Axis::Horizontal);
    s->blocks_.push_back({GuiSystem::BlockKind::Horizontal, {}});
}

void Gui::EndHorizontal() {
    if (GuiSystem* s = GuiSystem::Current(); s && s->Enter("EndHorizontal"))
        s->CloseBlock(GuiSystem::BlockKind::Horizontal, "EndHorizontal");
}

void Gui::BeginVertical() {
    GuiSystem* s = GuiSystem::Current();
    if (!s || !s->Enter("BeginVertical")) return;
    s->layout_.BeginGroup(GuiLayoutStack::Axis::Vertical);
    s->blocks_.push_back({GuiSystem::BlockKind::Vertical, {}});
}

void Gui::EndVertical() {
    if (GuiSystem* s = GuiSystem::Current(); s && s->Enter("EndVertical"))
        s->CloseBlock(GuiSystem::BlockKind::Vertical, "EndVertical");
}

void Gui::Space(float pixels) {
    GuiSystem* s = GuiSystem::Current();
    if (!s || !s->Enter("Space")) return;
    // Negative values pass; only infinities and NaN are stopped.
    if (!std::isfinite(pixels)) {
        Log::Error("Gui.Space: {0} pixels is not a finite value; ignored", pixels);
        return;
    }
    s->layout_.Space(pixels);
}

void Gui::FlexibleSpace() {
    if (GuiSystem* s = GuiSystem::Current(); s && s->Enter("FlexibleSpace")) s->layout_.FlexibleSpace();
}

Vector2 Gui::BeginScrollView(std::string_view id, Vector2 scrollPosition, Vector2 size) {
    GuiSystem* s = GuiSystem::Current();
    // Handing the caller's own value back lets code that stores the result keep its position
    // through a refused call.
    if (!s || !s->Enter("BeginScrollView")) return scrollPosition;
    if (!IsFinite(size)) {
        Log::Error("Gui.BeginScrollView '{0}': size {1} is not finite; it takes all the room left", id, size);
        size = {};
    }
    const std::string name(id);
    // Has to come before BeginChild, which places the child at the parent's cursor.
    s->layout_.BeforeItem();
    // Asked before the view's own block is pushed. Inside a window the mouse region is the
    // window's affair; a view on its own has to claim one.
    const bool outsideWindows = s->CurrentWindowTitle().empty();
    ImGui::BeginChild(name.c_str(), ToIm(size), false);
    if (outsideWindows)
        s->AddMouseRegion(
            Rect(ImGui::GetWindowPos().x, ImGui::GetWindowPos().y, ImGui::GetWindowSize().x, ImGui::GetWindowSize().y));
    s->blocks_.push_back({GuiSystem::BlockKind::ScrollView, name});
    s->layout_.PushScope();

    // Taken after BeginChild, when the child is the current window. Its id depends on the parent
    // too, so views with equal ids in different windows keep separate positions.
    const ImGuiID key = ImGui::GetCurrentWindow()->ID;
    const Vector2 current(ImGui::GetScrollX(), ImGui::GetScrollY());
    // Suppose 40 was returned last frame and the wheel has since moved the view to 60. Passing 40
    // back is no request, and 60 is returned. Passing 0 differs from 40, so the view scrolls to 0
    // in the next frame.
    const auto it = s->scrollReported_.find(key);
    // A view seen for the first time counts as having reported (0, 0), so any other starting
    // position is taken as a request.
    const Vector2 handedOut = it != s->scrollReported_.end() ? it->second : Vector2{};
    if (!IsFinite(scrollPosition)) {
        Log::Error("Gui.BeginScrollView '{0}': scroll position {1} is not finite; ignored", id, scrollPosition);
    } else {
        // A position other than the one handed out is the caller's request; the library applies it next frame.
        if (scrollPosition.x != handedOut.x) ImGui::SetScrollX(scrollPosition.x);
        if (scrollPosition.y != handedOut.y) ImGui::SetScrollY(scrollPosition.y);
    }
    // Stores exactly what is returned, even with a request pending. The caller may hand this value
    // back next frame, and it must not then look like a new request that undoes the jump.
    s->scrollReported_[key] = current;
    return current;
}

void Gui::EndScrollView() {
    if (GuiSystem* s = GuiSystem::Current(); s && s->Enter("EndScrollView"))
        s->CloseBlock(GuiSystem::BlockKind::ScrollView, "EndScrollView");
}

// ---------------------------------------------------------------- controls

namespace {

/// A run of a label's text in one colour on one line, placed relative to the text's top-left corner.
struct LabelPiece {
    std::string_view text;
    Color color;
    ImVec2 offset;
    ImVec2 size;
};

/// A label's text laid out in the current font: its pieces (which point into `spans` for rich text) and the size of
/// all of it.
struct LabelLayout {
    // Returning the layout moves this vector and leaves its elements in place, so the views in the
    // pieces stay valid.
    std::vector<GuiTextSpan> spans;
    std::vector<LabelPiece> pieces;
    ImVec2 size;
};

/// `wrapWidth` above 0 breaks plain text to that width.
LabelLayout LayOutLabel(std::string_view text, const GuiStyle& style, float wrapWidth) {
    LabelLayout layout;
    // Plain text stays one piece even over several lines, since ImGui breaks it when drawing. Rich
    // text is cut at each colour change and newline, is not wrapped, and has every piece placed by
    // the pen.
    if (!style.richText) {
        // false keeps "##" and what follows it in the measured text, and -1 turns wrapping off.
        layout.size =
            ImGui::CalcTextSize(text.data(), text.data() + text.size(), false, wrapWidth > 0.0f ? wrapWidth : -1.0f);
        layout.pieces.push_back({text, style.color, ImVec2(0, 0), layout.size});
        return layout;
    }
    const float line = ImGui::GetFontSize();
    ImVec2 pen(0, 0);
    // Starts one line high, so that a text without visible characters still takes up a line.
    layout.size = ImVec2(0, line);
    layout.spans = ParseGuiRichText(text, style.color);
    for (const GuiTextSpan& span : layout.spans) {
        std::string_view rest = span.text;
        for (;;) {
            // For "ab\ncd" in one span this yields "ab" at (0, 0) and "cd" at (0, line), and the
            // height grows to two lines. Without a newline left, nl is npos and part is all of
            // rest.
            const std::size_t nl = rest.find('\n');
            const std::string_view part = rest.substr(0, nl);
            const ImVec2 partSize(ImGui::CalcTextSize(part.data(), part.data() + part.size()).x, line);
            layout.pieces.push_back({part, span.color, pen, partSize});
            pen.x += partSize.x;
            layout.size.x = std::max(layout.size.x, pen.x);
            // The pen stays at the end of the text, so the next span continues on the same line in
            // its own colour.
            if (nl == std::string_view::npos) break;
            rest.remove_prefix(nl + 1);
            if (rest.empty()) break; // a closing newline starts no line
            pen = ImVec2(0, pen.y + line);
            layout.size.y = pen.y + line;
        }
    }
    // Label records once per piece, so an empty rich text needs one piece to be recorded at all.
    if (layout.pieces.empty()) layout.pieces.push_back({{}, style.color, ImVec2(0, 0), ImVec2(0, line)});
    return layout;
}

} // namespace

void Gui::Label(std::string_view text, const GuiStyle& style) {
    GuiSystem* s = GuiSystem::Current();
    if (!s || !s->Enter("Label")) return;
    const GuiItemStyle c(style, "Label");
    const std::optional<std::string> name = s->TakeNextName();
    s->layout_.BeforeItem();
    {
        // Measuring, drawing and recording all happen while this object lives, so that they share
        // one font and size.
        const GuiItemFont font(c, s->FindFont(style.font), s->WindowFont());
        ImGuiWindow* window = ImGui::GetCurrentWindow();
        // Padding, a fixed size or a background turns the label into a box; without them it is
        // placed like running text.
        const bool framed = c.padding || c.HasFixedSize() || c.HasBackground();
        const Vector2 pad = c.padding.value_or(Vector2::Zero());
        // Unframed text sits on the line's text baseline, as the library's own text does next to a button.
        ImVec2 start = window->DC.CursorPos;
        if (!framed) start.y += window->DC.CurrLineTextBaseOffset;
        float wrapWidth = 0.0f;
        if (style.wordWrap && !style.richText) {
            // Both edges are absolute x positions. A label starting at 100 with a fixed width of
            // 200 and a padding of 8 wraps at 300 - 100 - 16 = 184.
            const float right = c.fixedWidth > 0.0f ? start.x + c.fixedWidth : ImGui::GetContentRegionMaxAbs().x;
            // At least 1, because a width of 0 or less would switch wrapping off for a label with
            // no room.
            wrapWidth = std::max(1.0f, right - start.x - 2.0f * pad.x);
        }
        const LabelLayout layout = LayOutLabel(text, style, wrapWidth);
        const std::vector<LabelPiece>& pieces = layout.pieces;
        const ImVec2 textSize = layout.size;
        const ImVec2 size(c.fixedWidth > 0.0f ? c.fixedWidth : textSize.x + 2.0f * pad.x,
                          c.fixedHeight > 0.0f ? c.fixedHeight : textSize.y + 2.0f * pad.y);
        // A fixed height centres the text on a whole pixel: height 40 and text height 15 start at
        // floor(12.5) = 12. Taller text gets a negative start and is cut at both ends by the clip
        // rectangle.
        const float textTop = c.fixedHeight > 0.0f ? std::floor((c.fixedHeight - textSize.y) / 2.0f) : pad.y;
        const ImVec2 origin(start.x + pad.x, start.y + textTop);
        const ImRect bb(start, ImVec2(start.x + size.x, start.y + size.y));
        // Reserves the space even if the label turns out to be clipped, so scrolling does not
        // shift the items after it. The second argument gives the text's baseline, by which
        // neighbours on the line align.
        ImGui::ItemSize(size, framed ? textTop : 0.0f);
        if (ImGui::ItemAdd(bb, 0)) { // else clipped: recorded all the same
            c.DrawBackground(bb.Min, bb.Max);
            if (style.backgroundTexture) s->frameTextures_.push_back(style.backgroundTexture);
            // Only a fixed size can be smaller than the text; otherwise the box was computed from
            // the text and needs no clipping.
            if (c.HasFixedSize()) ImGui::PushClipRect(bb.Min, bb.Max, true);
            // wrapWidth must be the width used for measuring, or lines would break elsewhere than
            // the reserved size assumes. It is 0 for rich text, whose pieces are already placed.
            for (const LabelPiece& p : pieces)
                window->DrawList->AddText(ImGui::GetFont(), ImGui::GetFontSize(),
                                          ImVec2(origin.x + p.offset.x, origin.y + p.offset.y), ToImColor(p.color),
                                          p.text.data(), p.text.data() + p.text.size(), wrapWidth);
            if (c.HasFixedSize()) ImGui::PopClipRect();
        }
        // The pieces of one label share the name and frame and differ in text, colour and rect.
        for (const LabelPiece& p : pieces) {
            GuiTextRecord record;
            record.kind = GuiTextKind::Label;
            record.text = std::string(p.text);
            record.rect = Rect(origin.x + p.offset.x, origin.y + p.offset.y, p.size.x, p.size.y);
            record.color = p.color;
            record.name = name.value_or(std::string());
            record.frame = Rect(bb.Min.x, bb.Min.y, size.x, size.y);
            record.fontSize = ImGui::GetFontSize();
            record.background = style.backgroundColor.a > 0.0f ? style.backgroundColor : Color::Clear();
            record.backgroundTexture = style.backgroundTexture;
            record.font = font.Drawn();
            s->RecordText(std::move(record));
        }
    }
    s->layout_.AfterItem();
}

bool Gui::Button(std::string_view text) {
    GuiSystem* s = GuiSystem::Current();
    if (!s || !s->Enter("Button")) return false;
    const std::optional<std::string> name = s->TakeNextName();
    s->layout_.BeforeItem();
    // ImGui needs a terminated string, which a string_view need not be. The part after "##" is
    // passed on because it belongs to the button's id; the record leaves it out.
    const std::string caption(text);
    const bool clicked = ImGui::Button(caption.c_str());
    const Rect rect = LastItemRect();
    if (s->CurrentWindowTitle().empty()) s->AddMouseRegion(rect);
    GuiTextRecord record;
    record.kind = GuiTextKind::Button;
    record.text = std::string(Shown(text));
    record.rect = record.frame = rect;
    record.color = StyleColor(ImGuiCol_Text);
    record.name = name.value_or(std::string());
    record.fontSize = ImGui::GetFontSize();
    record.background = StyleColor(ImGuiCol_Button);
    record.font = s->WindowFont();
    s->RecordText(std::move(record));
    s->layout_.AfterItem();
    return clicked;
}

bool Gui::TextField(std::string_view id, std::string& text, int maxLength, const GuiStyle& style) {
    GuiSystem* s = GuiSystem::Current();
    if (!s || !s->Enter("TextField")) return false;
    if (maxLength < 0) {
        Log::Error("Gui.TextField '{0}': maxLength {1} is negative; no limit is used", id, maxLength);
        maxLength = 0;
    }
    const GuiItemStyle c(style, "TextField");
    const std::optional<std::string> name = s->TakeNextName();
    s->layout_.BeforeItem();
    // name is tested first because two empty optionals compare equal: an unnamed field would
    // otherwise take the focus whenever no request is waiting.
    const bool focusAsked = name && s->focusRequest_ == name;
    if (focusAsked) {
        ImGui::SetKeyboardFocusHere(); // the library gives it in the next frame
        s->focusRequest_.reset();
    }
    bool changed = false;
    {
        const GuiItemFont font(c, s->FindFont(style.font), s->WindowFont());
        const std::string label = "##" + std::string(id);
        // Must use the same string and id stack as the InputText call below, since this id is
        // compared from frame to frame to recognise the field.
        const ImGuiID fieldId = ImGui::GetID(label.c_str());
        ImGuiWindow* window = ImGui::GetCurrentWindow();
        const float line = ImGui::GetFontSize();
        ImVec2 framePadding = c.padding ? ToIm(*c.padding) : ImGui::GetStyle().FramePadding;
        // InputText has no height argument, so a fixed height is reached through the padding and
        // overrides the style's own: height 40 with a line of 20 gives 10 above and below.
        if (c.fixedHeight > 0.0f) framePadding.y = std::max(0.0f, (c.fixedHeight - line) / 2.0f);
        const float width =
            std::floor(c.fixedWidth > 0.0f ? c.fixedWidth : std::max(1.0f, ImGui::GetContentRegionAvail().x));
        // The frame is worked out in advance because the background texture has to be drawn before
        // InputText puts the text over it.
        const ImVec2 start = window->DC.CursorPos;
        const ImRect frame(start, ImVec2(start.x + width, start.y + line + 2.0f * framePadding.y));

        // The library fills the frame with its frame colour: the style's, or clear over the style's texture.
        int colours = 0;
        if (c.HasBackground()) {
            const ImU32 fill = style.backgroundTexture ? IM_COL32(0, 0, 0, 0) : ToImColor(style.backgroundColor);
            if (style.backgroundTexture) c.DrawBackground(frame.Min, frame.Max);
            // One fill for all three states keeps the field's look from changing when it is
            // hovered or edited.
            for (const ImGuiCol which : {ImGuiCol_FrameBg, ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive})
                ImGui::PushStyleColor(which, fill);
            colours = 3;
        }
        ImGui::PushStyleColor(ImGuiCol_Text, ToImColor(style.color));
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, framePadding);

        // A string other than the one the field last left in the caller's hands is the caller's change.
        const auto request = name ? s->cursorRequests_.find(*name) : s->cursorRequests_.end();
        // While a field is active ImGui edits its own copy of the text. If the caller clears the
        // string after sending a message, text differs from editedText_, and GuiTextEdit is told
        // so that the change is not lost to that copy.
        GuiTextEdit edit(text, s->editedField_ == fieldId && text != s->editedText_,
                         request != s->cursorRequests_.end() ? std::optional<int>(request->second) : std::nullopt,
                         maxLength);
        ImGui::SetNextItemWidth(width);
        // CallbackAlways runs the callback in every frame the field is active, not only after a
        // key, which lets a cursor request or a caller's change through without typing.
        changed =
            ImGui::InputText(label.c_str(), &text, ImGuiInputTextFlags_CallbackAlways, GuiTextEdit::Callback, &edit);
        ImGui::PopStyleVar();
        // One more than the frame colours, for the text colour pushed above.
        ImGui::PopStyleColor(colours + 1);

        const bool active = ImGui::IsItemActive();
        if (active) {
            // An active field without a name stores an empty string. That differs from unset:
            // GetNameOfFocusedControl then answers with no name instead of the older focused_.
            s->focusedThisPass_ = name.value_or(std::string());
            s->editedField_ = fieldId;
            s->editedText_ = text;
        } else if (s->editedField_ == fieldId) {
            // Only the field that was being edited clears the id; the other inactive fields leave
            // it alone.
            s->editedField_ = 0;
        }
        // Placed, or dropped: a field without the focus has no cursor, unless it was just asked to take the focus.
        if (request != s->cursorRequests_.end() && (edit.CursorPlaced() || !focusAsked))
            s->cursorRequests_.erase(request);

        const Rect rect = LastItemRect();
        if (s->CurrentWindowTitle().empty()) s->AddMouseRegion(rect);
        if (style.backgroundTexture) s->frameTextures_.push_back(style.backgroundTexture);
        GuiTextRecord record;
        record.kind = GuiTextKind::TextField;
        record.text = text;
        record.rect = record.frame = rect;
        record.color = style.color;
        record.name = name.value_or(std::string());
        record.fontSize = line;
        record.background = c.HasBackground() ? style.backgroundColor : StyleColor(ImGuiCol_FrameBg);
        record.backgroundTexture = style.backgroundTexture;
        record.font = font.Drawn();
        s->RecordText(std::move(record));
    }
    s->layout_.AfterItem();
    return changed;
}

void Gui::SetNextControlName(std::string_view name) {
    // Waits until a control collects it through TakeNextName; a second call before that replaces
    // the first.
    if (GuiSystem* s = GuiSystem::Current(); s && s->Enter("SetNextControlName")) s->nextName_ = std::string(name);
}

// Does not go through Enter. A name is only noted, and TextField acts on it when a field of that
// name is next drawn, while an empty name drops the focus at once.
void Gui::FocusControl(std::string_view name) {
    GuiSystem* s = GuiSystem::Current();
    if (!s) return;
    if (!name.empty()) {
        s->focusRequest_ = std::string(name);
        return;
    }
    s->focusRequest_.reset();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    // ClearActiveID works on the current context. During a pass this one stays set; outside a pass
    // the previous one is put back, since other code may be using it.
    ImGui::SetCurrentContext(s->context_);
    ImGui::ClearActiveID();
    if (!s->inPass_) ImGui::SetCurrentContext(previous);
    // Has to follow ClearActiveID, or GetNameOfFocusedControl would go on naming the field that
    // just lost the focus.
    s->focusedThisPass_.reset();
    s->focused_.clear();
    s->keyboardWanted_ = false;
    s->editedField_ = 0;
}

void Gui::SetTextCursor(std::string_view name, int index) {
    GuiSystem* s = GuiSystem::Current();
    if (!s) return;
    if (name.empty()) {
        Log::Error("Gui.SetTextCursor: the field name is empty; ignored");
        return;
    }
    if (index < 0) {
        Log::Error("Gui.SetTextCursor '{0}': index {1} is negative; 0 is used", name, index);
        index = 0;
    }
    // A later request for the same field replaces the earlier one. There is no upper limit here
    // because the text's length is known only to TextField, which passes the index on when it
    // draws the field.
    s->cursorRequests_[std::string(name)] = index;
}

std::string Gui::GetNameOfFocusedControl() {
    const GuiSystem* s = Existing();
    if (!s) return {};
    // During a pass, a field already found active wins. Until one has been met, the last known
    // answer is given.
    return s->inPass_ && s->focusedThisPass_ ? *s->focusedThisPass_ : s->focused_;
}

// ---------------------------------------------------------------- drawing

void Gui::Box(const Rect& rect, const Color& colour) {
    GuiSystem* s = GuiSystem::Current();
    if (!s || !s->Enter("Box")) return;
    if (!IsFinite(rect)) {
        Log::Error("Gui.Box: rect {0} is not finite; nothing drawn", rect);
        return;
    }
    // Drawn as a quad and not as an ImGui rectangle, which is always upright, so that a rotation
    // in the matrix shows.
    const auto c = Corners(rect, s->matrix_);
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->AddQuadFilled(ToIm(c[0]), ToIm(c[1]), ToIm(c[2]), ToIm(c[3]), ToImColor(colour));
    // Drawn after the fill so that the border stays visible; its colour comes from the ImGui
    // style, not from the argument.
    list->AddQuad(ToIm(c[0]), ToIm(c[1]), ToIm(c[2]), ToIm(c[3]), ImGui::GetColorU32(ImGuiCol_Border));
    s->RecordQuad(GuiQuadKind::Box, c, colour, nullptr);
}

void Gui::DrawRect(const Rect& rect, const Color& colour) {
    GuiSystem* s = GuiSystem::Current();
    if (!s || !s->Enter("DrawRect")) return;
    if (!IsFinite(rect)) {
        Log::Error("Gui.DrawRect: rect {0} is not finite; nothing drawn", rect);
        return;
    }
    const auto c = Corners(rect, s->matrix_);
    ImGui::GetWindowDrawList()->AddQuadFilled(ToIm(c[0]), ToIm(c[1]), ToIm(c[2]), ToIm(c[3]), ToImColor(colour));
    s->RecordQuad(GuiQuadKind::Rect, c, colour, nullptr);
}

void Gui::DrawTexture(const Rect& rect, const std::shared_ptr<Texture2D>& texture, const Color& colour) {
    GuiSystem* s = GuiSystem::Current();
    if (!s || !s->Enter("DrawTexture")) return;
    if (!texture) {
        Log::Error("Gui.DrawTexture: the texture is null; nothing drawn at {0}", rect);
        return;
    }
    if (!IsFinite(rect)) {
        Log::Error("Gui.DrawTexture '{0}': rect {1} is not finite; nothing drawn", texture->name, rect);
        return;
    }
    const auto c = Corners(rect, s->matrix_);
    // Texture2D rows run bottom-up, so the rect's top edge samples v = 1.
    ImGui::GetWindowDrawList()->AddImageQuad(texture.get(), ToIm(c[0]), ToIm(c[1]), ToIm(c[2]), ToIm(c[3]),
                                             ImVec2(0, 1), ImVec2(1, 1), ImVec2(1, 0), ImVec2(0, 0), ToImColor(colour));
    s->frameTextures_.push_back(texture);
    s->RecordQuad(GuiQuadKind::Texture, c, colour, texture);
}

void Gui::RotateAroundPivot(float angleDegrees, Vector2 pivot) {
    GuiSystem* s = GuiSystem::Current();
    if (!s || !s->Enter("RotateAroundPivot")) return;
    if (!std::isfinite(angleDegrees) || !IsFinite(pivot)) {
        Log::Error("Gui.RotateAroundPivot: angle {0} or pivot {1} is not finite; ignored", angleDegrees, pivot);
        return;
    }
    // The pivot is relative to the window like the rects, but Corners applies the matrix to screen
    // positions, so the window's position is added first.
    const ImVec2 o = ImGui::GetWindowPos();
    const double px = o.x + pivot.x;
    const double py = o.y + pivot.y;
    const double radians = angleDegrees * std::numbers::pi / 180.0;
    // The translation is the pivot minus the turned pivot, which keeps the pivot in place. For 90
    // degrees around (100, 50), the turn alone sends the pivot to (-50, 100), so the translation
    // is (150, -50) and brings it back to (100, 50).
    const double cs = std::cos(radians);
    const double sn = std::sin(radians);
    // With +Y down, this turns +X towards +Y: clockwise as seen on the screen.
    const GuiSystem::Affine turn{static_cast<float>(cs),
                                 static_cast<float>(-sn),
                                 static_cast<float>(sn),
                                 static_cast<float>(cs),
                                 static_cast<float>(px - (cs * px - sn * py)),
                                 static_cast<float>(py - (sn * px + cs * py))};
    // Combined with the matrix already set, so turns add up until ResetMatrix starts afresh.
    s->matrix_ = turn.After(s->matrix_);
}

void Gui::ResetMatrix() {
    if (GuiSystem* s = GuiSystem::Current(); s && s->Enter("ResetMatrix")) s->matrix_ = GuiSystem::Affine{};
}

std::shared_ptr<Texture2D> Gui::MakeTexture(int width, int height, const Color& colour) {
    auto texture = std::make_shared<Texture2D>(width, height);
    // The sides are widened before they are multiplied, so 50000 by 50000 does not overflow an
    // int.
    texture->SetPixels32(
        std::vector<Color32>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour.ToColor32()));
    texture->Apply();
    return texture;
}

// ---------------------------------------------------------------- events

GuiEvent& Gui::CurrentEvent() {
    GuiSystem* s = Existing();
    // Gives the returned reference something to point to when there is no GUI.
    static GuiEvent noEngine;
    GuiEvent& repaint = s ? s->repaint_ : noEngine;
    // The queued event itself is returned, so what a caller changes in it is seen by later readers
    // in the same pass.
    if (s && s->inPass_ && !s->events_.empty()) return s->events_.front();
    repaint = GuiEvent{}; // whatever a caller did to the last one
    return repaint;
}

std::span<GuiEvent> Gui::Events() {
    GuiSystem* s = Existing();
    if (!s || !s->inPass_) return {};
    // A view of the live queue: changes through it stay, and it must not be kept after the queue
    // changes.
    return s->events_;
}

} // namespace engine
