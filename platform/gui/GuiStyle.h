#pragma once
// How a label looks, and the options of a GUI window.

#include "platform/math/Color.h"

namespace engine {

/// A label's look. The font is the GUI's default one: a monospaced bitmap font 13 pixels high.
struct GuiStyle {
    /// Multiplies the font size; must be finite and above 0 (other values are reported and taken as 1).
    float fontScale = 1.0f;
    /// The text colour (with richText: the colour outside any colour tag).
    Color color = Color::White();
    /// Reads <color=#RRGGBB>, <color=#RRGGBBAA> and <color=name> ... </color> tags (nestable) as colour changes, so
    /// one line can mix colours, as log lines do; tags that do not parse are shown as written.
    bool richText = false;
};

/// Options of Gui::BeginWindow; combine with |. A window always sits at the rect its caller gives, so the user can
/// neither move, resize nor collapse it.
enum class GuiWindowFlags : unsigned {
    None = 0,
    NoTitleBar = 1u << 0,   ///< no title bar (the title still identifies the window)
    NoBackground = 1u << 1, ///< no background or border: the contents float over the scene
    NoScrollbar = 1u << 2,  ///< contents taller than the window are cut off instead of scrolling
    NoInputs = 1u << 3,     ///< the window ignores the mouse and keyboard (overlays), so clicks reach what is below
};

/// Both sets of options.
constexpr GuiWindowFlags operator|(GuiWindowFlags a, GuiWindowFlags b) {
    return static_cast<GuiWindowFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
/// True when every option of `option` is in `flags`.
constexpr bool HasFlag(GuiWindowFlags flags, GuiWindowFlags option) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(option)) == static_cast<unsigned>(option);
}

} // namespace engine
