#pragma once
// A GuiStyle as the Gui functions apply it to the GUI library: its values checked once per call, the font and size
// of one item set and put back, and a background drawn. Used by platform/gui alone.

#include "platform/gui/GuiStyle.h"

#include <imgui.h>

#include <memory>
#include <optional>
#include <string_view>

struct ImGuiWindow;

namespace engine {

class GuiItemStyle {
public:
    /// Checks `style` for the call `api` ("Label", ...): bad values are reported naming the call and the field, and
    /// replaced (fontScale by 1, sizes by 0, padding by the GUI's own). `style` must outlive this.
    GuiItemStyle(const GuiStyle& style, std::string_view api);

    const GuiStyle& style;
    float fontScale;
    float fontSize;
    std::optional<Vector2> padding;
    float fixedWidth;
    float fixedHeight;

    bool HasBackground() const { return style.backgroundColor.a > 0.0f || style.backgroundTexture; }
    bool HasFixedSize() const { return fixedWidth > 0.0f || fixedHeight > 0.0f; }
    /// Fills the screen rect from `min` to `max` of the current window with the style's background colour, then its
    /// texture. The caller keeps the texture alive until the frame is drawn.
    void DrawBackground(ImVec2 min, ImVec2 max) const;

    /// Makes text of the current window `pixels` high (the library multiplies a scroll view's scale with its
    /// window's, so that one is divided out).
    static void SetFontPixels(float pixels);
};

/// The font and size of one item in the current window, set for the item's drawing and put back when it goes.
class GuiItemFont {
public:
    /// `font` is the atlas's copy of the style's font; null keeps the current one, which is `inherited` (the
    /// window's, or null for the default).
    GuiItemFont(const GuiItemStyle& style, ImFont* font, std::shared_ptr<GuiFont> inherited);
    ~GuiItemFont();
    GuiItemFont(const GuiItemFont&) = delete;
    GuiItemFont& operator=(const GuiItemFont&) = delete;

    /// The font as drawn: the style's, the window's, or null for the default.
    const std::shared_ptr<GuiFont>& Drawn() const { return drawn_; }

private:
    ImGuiWindow& window_;
    float scale_;
    bool pushed_ = false;
    std::shared_ptr<GuiFont> drawn_;
};

} // namespace engine
