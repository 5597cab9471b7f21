#include "platform/gui/Gui.h"

#include "platform/gui/GuiRichText.h"
#include "platform/gui/GuiSystem.h"
#include "platform/log/Log.h"
#include "platform/render/material/Texture2D.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace engine {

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
    return caption.substr(0, caption.find("##"));
}

/// The rect's corners in screen GUI pixels: offset by the current window, then through the drawing matrix.
template <class Matrix> std::array<Vector2, 4> Corners(const Rect& r, const Matrix& m) {
    const ImVec2 o = ImGui::GetWindowPos();
    const float x0 = o.x + r.x;
    const float y0 = o.y + r.y;
    const float x1 = x0 + r.width;
    const float y1 = y0 + r.height;
    return {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
}

int CountCodePoints(const char* text, int bytes) {
    int count = 0;
    for (int i = 0; i < bytes; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
    return count;
}

/// Takes back the characters beyond the limit, newest first: those just before the cursor, where they were typed.
int LimitLength(ImGuiInputTextCallbackData* data) {
    const int limit = *static_cast<const int*>(data->UserData);
    int excess = CountCodePoints(data->Buf, data->BufTextLen) - limit;
    if (excess <= 0) return 0;
    const auto isContinuation = [data](int i) { return (static_cast<unsigned char>(data->Buf[i]) & 0xC0) == 0x80; };
    int start = data->CursorPos;
    for (; excess > 0 && start > 0; --excess) {
        --start;
        while (start > 0 && isContinuation(start))
            --start;
    }
    if (start < data->CursorPos) data->DeleteChars(start, data->CursorPos - start);
    int end = data->BufTextLen;
    for (int cut = end; excess > 0 && cut > 0; --excess) {
        --cut;
        while (cut > 0 && isContinuation(cut))
            --cut;
        end = cut;
    }
    if (end < data->BufTextLen) data->DeleteChars(end, data->BufTextLen - end);
    return 0;
}

} // namespace

// ---------------------------------------------------------------- windows and layout

bool Gui::BeginWindow(std::string_view title, const Rect& rect, GuiWindowFlags flags) {
    GuiSystem* s = GuiSystem::Current();
    if (!s || !s->Enter("BeginWindow")) return false;
    std::string name(title);
    if (Shown(name).empty() && name.find("##") == std::string::npos) {
        Log::Error("Gui.BeginWindow: the title is empty; the window is called 'Untitled'");
        name = "Untitled";
    }
    Rect r = rect;
    if (!IsFinite(r)) {
        Log::Error("Gui.BeginWindow '{0}': rect {1} is not finite; the window is put at the origin", name, rect);
        r = Rect(0.0f, 0.0f, 0.0f, 0.0f);
    }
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
    const bool borderless = HasFlag(flags, GuiWindowFlags::NoBackground);
    if (borderless) ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    const bool visible = ImGui::Begin(name.c_str(), nullptr, f);
    if (borderless) ImGui::PopStyleVar();
    s->blocks_.push_back({GuiSystem::BlockKind::Window, name});
    s->layout_.PushScope();
    if (s->recording_) {
        const ImVec2 pos = ImGui::GetWindowPos();
        const ImVec2 size = ImGui::GetWindowSize();
        s->record_.windows.push_back({name, Rect(pos.x, pos.y, size.x, size.y)});
    }
    return visible;
}

void Gui::EndWindow() {
    if (GuiSystem* s = GuiSystem::Current(); s && s->Enter("EndWindow"))
        s->CloseBlock(GuiSystem::BlockKind::Window, "EndWindow");
}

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
    if (!s || !s->Enter("BeginScrollView")) return scrollPosition;
    if (!IsFinite(size)) {
        Log::Error("Gui.BeginScrollView '{0}': size {1} is not finite; it takes all the room left", id, size);
        size = {};
    }
    const std::string name(id);
    s->layout_.BeforeItem();
    ImGui::BeginChild(name.c_str(), ToIm(size), false);
    s->blocks_.push_back({GuiSystem::BlockKind::ScrollView, name});
    s->layout_.PushScope();

    const ImGuiID key = ImGui::GetCurrentWindow()->ID;
    const Vector2 current(ImGui::GetScrollX(), ImGui::GetScrollY());
    const auto it = s->scrollReported_.find(key);
    const Vector2 handedOut = it != s->scrollReported_.end() ? it->second : Vector2{};
    if (!IsFinite(scrollPosition)) {
        Log::Error("Gui.BeginScrollView '{0}': scroll position {1} is not finite; ignored", id, scrollPosition);
    } else {
        // A position other than the one handed out is the caller's request; the library applies it next frame.
        if (scrollPosition.x != handedOut.x) ImGui::SetScrollX(scrollPosition.x);
        if (scrollPosition.y != handedOut.y) ImGui::SetScrollY(scrollPosition.y);
    }
    s->scrollReported_[key] = current;
    return current;
}

void Gui::EndScrollView() {
    if (GuiSystem* s = GuiSystem::Current(); s && s->Enter("EndScrollView"))
        s->CloseBlock(GuiSystem::BlockKind::ScrollView, "EndScrollView");
}

// ---------------------------------------------------------------- controls

void Gui::Label(std::string_view text, const GuiStyle& style) {
    GuiSystem* s = GuiSystem::Current();
    if (!s || !s->Enter("Label")) return;
    float scale = style.fontScale;
    if (!std::isfinite(scale) || scale <= 0.0f) {
        Log::Error("Gui.Label: style.fontScale {0} is not above 0; 1 is used", scale);
        scale = 1.0f;
    }
    const std::optional<std::string> name = s->TakeNextName();
    const auto piece = [s, &name](std::string_view t, const Color& c) {
        ImGui::PushStyleColor(ImGuiCol_Text, ToImColor(c));
        ImGui::TextUnformatted(t.data(), t.data() + t.size());
        ImGui::PopStyleColor();
        s->RecordText(GuiTextKind::Label, t, LastItemRect(), c, name);
    };
    s->layout_.BeforeItem();
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const float windowScale = window->FontWindowScale;
    if (scale != 1.0f) ImGui::SetWindowFontScale(windowScale * scale);
    if (!style.richText) {
        piece(text, style.color);
    } else {
        // One item for the layout, made of a piece per colour and line.
        ImGui::BeginGroup();
        const std::vector<GuiTextSpan> spans = ParseGuiRichText(text, style.color);
        bool lineOpen = false;
        for (const GuiTextSpan& span : spans) {
            std::string_view rest = span.text;
            for (;;) {
                const std::size_t nl = rest.find('\n');
                if (lineOpen) ImGui::SameLine(0.0f, 0.0f);
                piece(rest.substr(0, nl), span.color);
                lineOpen = true;
                if (nl == std::string_view::npos) break;
                lineOpen = false;
                rest.remove_prefix(nl + 1);
                if (rest.empty()) break;
            }
        }
        if (spans.empty()) piece({}, style.color);
        ImGui::EndGroup();
    }
    if (scale != 1.0f) ImGui::SetWindowFontScale(windowScale);
    s->layout_.AfterItem();
}

bool Gui::Button(std::string_view text) {
    GuiSystem* s = GuiSystem::Current();
    if (!s || !s->Enter("Button")) return false;
    const std::optional<std::string> name = s->TakeNextName();
    s->layout_.BeforeItem();
    const std::string caption(text);
    const bool clicked = ImGui::Button(caption.c_str());
    s->RecordText(GuiTextKind::Button, Shown(text), LastItemRect(), StyleColor(ImGuiCol_Text), name);
    s->layout_.AfterItem();
    return clicked;
}

bool Gui::TextField(std::string_view id, std::string& text, int maxLength) {
    GuiSystem* s = GuiSystem::Current();
    if (!s || !s->Enter("TextField")) return false;
    if (maxLength < 0) {
        Log::Error("Gui.TextField '{0}': maxLength {1} is negative; no limit is used", id, maxLength);
        maxLength = 0;
    }
    const std::optional<std::string> name = s->TakeNextName();
    s->layout_.BeforeItem();
    if (name && s->focusRequest_ == name) {
        ImGui::SetKeyboardFocusHere();
        s->focusRequest_.reset();
    }
    const std::string label = "##" + std::string(id);
    ImGui::SetNextItemWidth(-FLT_MIN);
    const bool changed = maxLength > 0 ? ImGui::InputText(label.c_str(), &text, ImGuiInputTextFlags_CallbackEdit,
                                                          LimitLength, &maxLength)
                                       : ImGui::InputText(label.c_str(), &text);
    if (ImGui::IsItemActive()) s->focusedThisPass_ = name.value_or(std::string());
    s->RecordText(GuiTextKind::TextField, text, LastItemRect(), StyleColor(ImGuiCol_Text), name);
    s->layout_.AfterItem();
    return changed;
}

void Gui::SetNextControlName(std::string_view name) {
    if (GuiSystem* s = GuiSystem::Current(); s && s->Enter("SetNextControlName")) s->nextName_ = std::string(name);
}

void Gui::FocusControl(std::string_view name) {
    GuiSystem* s = GuiSystem::Current();
    if (!s) return;
    if (!name.empty()) {
        s->focusRequest_ = std::string(name);
        return;
    }
    s->focusRequest_.reset();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(s->context_);
    ImGui::ClearActiveID();
    if (!s->inPass_) ImGui::SetCurrentContext(previous);
    s->focusedThisPass_.reset();
    s->focused_.clear();
}

std::string Gui::GetNameOfFocusedControl() {
    const GuiSystem* s = Existing();
    if (!s) return {};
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
    const auto c = Corners(rect, s->matrix_);
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->AddQuadFilled(ToIm(c[0]), ToIm(c[1]), ToIm(c[2]), ToIm(c[3]), ToImColor(colour));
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
    const ImVec2 o = ImGui::GetWindowPos();
    const double px = o.x + pivot.x;
    const double py = o.y + pivot.y;
    const double radians = angleDegrees * std::numbers::pi / 180.0;
    const double cs = std::cos(radians);
    const double sn = std::sin(radians);
    // With +Y down, this turns +X towards +Y: clockwise as seen on the screen.
    const GuiSystem::Affine turn{static_cast<float>(cs),
                                 static_cast<float>(-sn),
                                 static_cast<float>(sn),
                                 static_cast<float>(cs),
                                 static_cast<float>(px - (cs * px - sn * py)),
                                 static_cast<float>(py - (sn * px + cs * py))};
    s->matrix_ = turn.After(s->matrix_);
}

void Gui::ResetMatrix() {
    if (GuiSystem* s = GuiSystem::Current(); s && s->Enter("ResetMatrix")) s->matrix_ = GuiSystem::Affine{};
}

std::shared_ptr<Texture2D> Gui::MakeTexture(int width, int height, const Color& colour) {
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->SetPixels32(
        std::vector<Color32>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour.ToColor32()));
    texture->Apply();
    return texture;
}

// ---------------------------------------------------------------- events

GuiEvent& Gui::CurrentEvent() {
    GuiSystem* s = Existing();
    static GuiEvent noEngine;
    GuiEvent& repaint = s ? s->repaint_ : noEngine;
    if (s && s->inPass_ && !s->events_.empty()) return s->events_.front();
    repaint = GuiEvent{}; // whatever a caller did to the last one
    return repaint;
}

std::span<GuiEvent> Gui::Events() {
    GuiSystem* s = Existing();
    if (!s || !s->inPass_) return {};
    return s->events_;
}

} // namespace engine
