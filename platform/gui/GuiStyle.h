#pragma once
// How a label, a text field or a window looks, and the options of a GUI window.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <memory>
#include <optional>

namespace engine {

class GuiFont;
class Texture2D;

/// The look of a label, a text field (Gui::TextField) or a window (Gui::BeginWindow). A default style draws as the
/// GUI always has: the default font (a monospaced bitmap font 13 pixels high) in white, no background of its own.
/// Sizes are GUI pixels.
struct GuiStyle {
    /// Multiplies the font size; must be finite and above 0 (other values are reported and taken as 1). Ignored when
    /// fontSize is set.
    float fontScale = 1.0f;
    /// The text colour (with richText: the colour outside any colour tag).
    Color color = Color::White();
    /// Reads <color=#RRGGBB>, <color=#RRGGBBAA> and <color=name> ... </color> tags (nestable) as colour changes, so
    /// one line can mix colours, as log lines do; tags that do not parse are shown as written. Labels only.
    bool richText = false;

    /// The font; null keeps the one in effect: the window style's font inside such a window, else the GUI's default
    /// font. A font made during a GUI pass draws from the next pass (the default font stands in until then).
    std::shared_ptr<GuiFont> font{};
    /// Height of a line of text, pixels. Above 0 it wins over fontScale; 0 takes the font's own size (the size the
    /// font was made at, or the window's text size when the font is inherited) times fontScale. Negative or
    /// non-finite values are reported and taken as 0.
    float fontSize = 0.0f;

    /// Filled behind the item (alpha 0: no fill). For a text field or a window, a style without a background keeps
    /// the GUI's own; a window with a background of its style has no border, and GuiWindowFlags::NoBackground
    /// leaves out both.
    Color backgroundColor = Color::Clear();
    /// Stretched behind the item over the background colour (Gui::MakeTexture's 1 x 1 swatches are meant for this);
    /// null: none.
    std::shared_ptr<Texture2D> backgroundTexture{};
    /// Room between the item's edges and its content: x on the left and the right, y above and below. Unset keeps
    /// the GUI's own (labels 0, text fields 4 x 3, windows 8 x 8). A text field centres its line vertically in its
    /// height, so its top and bottom room are the same.
    std::optional<Vector2> padding{};
    /// Height of the item, padding included; 0 takes what the content needs. Text in a label or a field of a fixed
    /// height is centred vertically; a field is never less than one line high. Ignored by windows (their rect says).
    float fixedHeight = 0.0f;
    /// Width of the item, padding included; 0 takes what the content needs (a text field: up to its window's right
    /// edge). Ignored by windows.
    float fixedWidth = 0.0f;
    /// Labels break their text between words to fit their width (fixedWidth, else what is left of the window's
    /// width). Plain text only: rich text keeps its own lines.
    bool wordWrap = false;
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
