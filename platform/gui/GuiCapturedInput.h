#pragma once
// Presses the GUI keeps from the input devices: mouse buttons pressed and the wheel turned while the GUI wants the
// mouse. The GUI reads them as it reads the devices' own state (the devices never see them), so each is held and
// latched once per frame the way the devices latch: a press and its release between two frames still shows as down
// for one frame. (Keys typed while a text field has the keyboard focus are kept from the devices too; the GUI reads
// every key from its event queue.)

#include "platform/input/ButtonState.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <array>
#include <cstddef>

namespace engine {

class GuiCapturedInput {
public:
    /// A kept mouse button going down or up; takes effect at the next Latch.
    void SetButton(MouseButton button, bool down);
    /// Wheel motion kept for the next frame, notches; adds up until the Latch.
    void AddScroll(Vector2 notches);
    /// True when a press of `button` was kept and has not been released yet (not waiting for a Latch).
    bool Holds(MouseButton button) const { return live_[Index(button)]; }

    /// Starts a frame: what was set since the last latch becomes the frame's state.
    void Latch();
    /// Down in this frame.
    bool ButtonHeld(MouseButton button) const { return buttons_[Index(button)].Held(); }
    /// The wheel motion of this frame, notches.
    Vector2 Scroll() const { return scroll_; }

private:
    static constexpr std::size_t kButtons = static_cast<std::size_t>(MouseButton::Count);
    static std::size_t Index(MouseButton b) { return static_cast<std::size_t>(b); }

    std::array<ButtonState, kButtons> buttons_{};
    std::array<bool, kButtons> live_{};
    Vector2 pendingScroll_, scroll_;
};

} // namespace engine
