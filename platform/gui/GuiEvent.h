#pragma once
// One input event as the GUI pass sees it.
//
// The engine runs OnGUI once per frame, so one pass may see several events: Gui::Events() lists the frame's events
// in the order they arrived, and Gui::CurrentEvent() is the first of them (a Repaint event when the frame had none).
// Code that must not miss a key walks Events(); code that only cares about the usual one-key-per-frame case may read
// CurrentEvent().

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <string_view>

namespace engine {

enum class GuiEventType {
    KeyDown,   ///< a key went down (keyCode set), or a character was typed (keyCode None, character set)
    KeyUp,     ///< a key went up
    MouseDown, ///< a mouse button went down
    MouseUp,   ///< a mouse button went up
    Repaint,   ///< no input: the pass only draws
    Used,      ///< an event somebody consumed with Use()
};

/// "KeyDown", "KeyUp", "MouseDown", "MouseUp", "Repaint" or "Used"; "" for a value outside the enum.
std::string_view GuiEventTypeName(GuiEventType type);

struct GuiEvent {
    GuiEventType type = GuiEventType::Repaint;
    /// The key of KeyDown and KeyUp; None for a typed character and for mouse events.
    KeyCode keyCode = KeyCode::None;
    /// The typed character (a Unicode code point) of a character event; 0 otherwise.
    char32_t character = 0;
    /// The button of MouseDown and MouseUp.
    MouseButton button = MouseButton::Left;
    /// Where the pointer is in this frame, in GUI pixels (origin top-left, +Y down).
    Vector2 mousePosition;

    /// Marks the event as consumed: its type reads Used from now on, so later readers in the pass skip it. The
    /// controls have already seen it (they read the frame's input before any OnGUI runs).
    void Use() { type = GuiEventType::Used; }
};

} // namespace engine
