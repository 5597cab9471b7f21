#pragma once
// What one GUI frame drew, item by item, as the game's calls made it: the recording back end keeps these, and tests
// and headless tools read them. Positions are GUI pixels (origin top-left, +Y down).

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GuiFont;
class Texture2D;

/// A window opened with Gui::BeginWindow.
struct GuiWindowRecord {
    std::string title; ///< as given (an "##" suffix included)
    Rect rect;         ///< where the window is on the screen
    /// What fills it: its style's background colour, else the GUI's own window colour; clear without a background.
    Color background;
    std::shared_ptr<Texture2D> backgroundTexture; ///< its style's background texture, or null
    Vector2 padding;                              ///< room inside its edges: x left and right, y above and below
    Color textColor;                              ///< the colour of its text where a control says none
    float fontSize = 0.0f;                        ///< line height of its text, pixels
    std::shared_ptr<GuiFont> font;                ///< its style's font as drawn; null: the default font
};

enum class GuiTextKind { Label, Button, TextField };

/// Text drawn by a label (one record per colour span), a button (its caption) or a text field (its content).
struct GuiTextRecord {
    GuiTextKind kind = GuiTextKind::Label;
    std::string text;   ///< as shown (a button's "##" suffix left out)
    Rect rect;          ///< the text's rect on the screen (a button's or a text field's whole rect)
    Color color;        ///< the text colour
    std::string window; ///< title of the innermost window it is in; "" outside any window
    std::string name;   ///< the name given by Gui::SetNextControlName, else ""
    /// The whole item: a label's text with its padding, or its fixed size; the same as rect for the other kinds.
    Rect frame;
    float fontSize = 0.0f; ///< line height of the text, pixels
    /// What fills the item behind the text: its style's background colour, a text field's own colour when its style
    /// has no background, else clear.
    Color background;
    std::shared_ptr<Texture2D> backgroundTexture; ///< its style's background texture, or null
    std::shared_ptr<GuiFont> font;                ///< the font as drawn (a window's included); null: the default
};

enum class GuiQuadKind { Rect, Box, Texture };

/// A filled rect, a box or a textured quad.
struct GuiQuadRecord {
    GuiQuadKind kind = GuiQuadKind::Rect;
    /// The rect's top-left, top-right, bottom-right and bottom-left corners on the screen, after the matrix set by
    /// Gui::RotateAroundPivot.
    std::array<Vector2, 4> corners;
    Color color;                        ///< fill colour, or the texture's tint
    std::shared_ptr<Texture2D> texture; ///< the texture of a Texture quad; null otherwise
    std::string window;                 ///< as in GuiTextRecord
};

struct GuiFrameRecord {
    std::uint64_t frame = 0; ///< the engine frame (Time::FrameCount) of the pass
    std::vector<GuiWindowRecord> windows;
    std::vector<GuiTextRecord> texts;
    std::vector<GuiQuadRecord> quads;
    // The GUI's draw data, in numbers.
    int drawLists = 0;
    int drawCommands = 0;
    int vertices = 0;
    int indices = 0;

    /// The first window with that title, or nullptr.
    const GuiWindowRecord* FindWindow(std::string_view title) const;
    /// The first text record showing exactly `text`, or nullptr.
    const GuiTextRecord* FindText(std::string_view text) const;
    /// The first text record of the control named `name`, or nullptr.
    const GuiTextRecord* FindNamed(std::string_view name) const;
};

} // namespace engine
