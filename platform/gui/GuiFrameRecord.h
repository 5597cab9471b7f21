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

class Texture2D;

/// A window opened with Gui::BeginWindow.
struct GuiWindowRecord {
    std::string title; ///< as given (an "##" suffix included)
    Rect rect;         ///< where the window is on the screen
};

enum class GuiTextKind { Label, Button, TextField };

/// Text drawn by a label (one record per colour span), a button (its caption) or a text field (its content).
struct GuiTextRecord {
    GuiTextKind kind = GuiTextKind::Label;
    std::string text;   ///< as shown (a button's "##" suffix left out)
    Rect rect;          ///< the item's rect on the screen
    Color color;        ///< the text colour
    std::string window; ///< title of the innermost window it is in; "" outside any window
    std::string name;   ///< the name given by Gui::SetNextControlName, else ""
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
