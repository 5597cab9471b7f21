/*
 * Applies a GuiStyle to ImGui for one item. GuiItemStyle refers to the style but copies the fields
 * it checks, so sizes and padding are to be read from the copies, while colour, texture and font
 * come from the style itself. GuiItemFont sets font and scale in its constructor and undoes both
 * in its destructor.
 */
#include "platform/gui/GuiItemStyle.h"

#include "platform/log/Log.h"
#include "platform/render/material/Texture2D.h"

#include <imgui_internal.h>

#include <cmath>
#include <utility>

namespace engine {

GuiItemStyle::GuiItemStyle(const GuiStyle& s, std::string_view api)
    : style(s), fontScale(s.fontScale), fontSize(s.fontSize), padding(s.padding), fixedWidth(s.fixedWidth),
      fixedHeight(s.fixedHeight) {
    if (!std::isfinite(fontScale) || fontScale <= 0.0f) {
        Log::Error("Gui.{0}: style.fontScale {1} is not above 0; 1 is used", api, fontScale);
        fontScale = 1.0f;
    }
    const auto size = [api](float& value, std::string_view field) {
        if (std::isfinite(value) && value >= 0.0f) return;
        Log::Error("Gui.{0}: style.{1} {2} is not a size (0 or more pixels); 0 is used", api, field, value);
        value = 0.0f;
    };
    size(fontSize, "fontSize");
    size(fixedWidth, "fixedWidth");
    size(fixedHeight, "fixedHeight");
    if (padding &&
        !(std::isfinite(padding->x) && std::isfinite(padding->y) && padding->x >= 0.0f && padding->y >= 0.0f)) {
        Log::Error("Gui.{0}: style.padding {1} is not a size (0 or more pixels); the GUI's own is used", api, *padding);
        padding.reset();
    }
}

void GuiItemStyle::DrawBackground(ImVec2 min, ImVec2 max) const {
    ImDrawList* list = ImGui::GetWindowDrawList();
    if (style.backgroundColor.a > 0.0f) {
        const Color32 c = style.backgroundColor.ToColor32();
        list->AddRectFilled(min, max, IM_COL32(c.r, c.g, c.b, c.a));
    }
    // Texture2D rows run bottom-up, so the top edge samples v = 1.
    if (style.backgroundTexture) list->AddImage(style.backgroundTexture.get(), min, max, ImVec2(0, 1), ImVec2(1, 0));
}

void GuiItemStyle::SetFontPixels(float pixels) {
    const ImGuiWindow& window = *ImGui::GetCurrentWindow();
    const float parent = window.ParentWindow ? window.ParentWindow->FontWindowScale : 1.0f;
    // With a base size of 13 and a parent scale of 2, 26 pixels need a scale of 26 / (13 * 2) = 1.
    // The base size is the current font's, so a font has to be pushed before this is called.
    ImGui::SetWindowFontScale(pixels / (ImGui::GetCurrentContext()->FontBaseSize * parent));
}

GuiItemFont::GuiItemFont(const GuiItemStyle& style, ImFont* font, std::shared_ptr<GuiFont> inherited)
    : window_(*ImGui::GetCurrentWindow()), scale_(window_.FontWindowScale) {
    pushed_ = font != nullptr;
    if (pushed_) ImGui::PushFont(font);
    if (pushed_)
        drawn_ = style.style.font;
    else
        drawn_ = std::move(inherited);
    // A pushed font counts with its own size, free of the window's scale: 20 pixels at fontScale
    // 1.5 give 30. A fontSize above 0 overrides both.
    const float own = pushed_ ? font->FontSize : ImGui::GetFontSize();
    GuiItemStyle::SetFontPixels(style.fontSize > 0.0f ? style.fontSize : own * style.fontScale);
}

// The scale is set on whichever window is current, so the item must end in the window it began in.
GuiItemFont::~GuiItemFont() {
    ImGui::SetWindowFontScale(scale_);
    if (pushed_) ImGui::PopFont();
}

} // namespace engine
