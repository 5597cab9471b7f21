#pragma once
// The mouse as the frame sees it: position, this frame's motion and wheel, and the three buttons.

#include "platform/input/ButtonState.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <array>

namespace engine {

class Mouse {
public:
    /// Pointer position in screen pixels, origin at the bottom-left.
    Vector2 Position() const { return position_; }
    /// Motion in this frame, in pixels (+X right, +Y up); zero when the back end reported none.
    Vector2 Delta() const { return delta_; }
    /// Wheel motion in this frame, in notches (+Y away from the user); zero when none was reported.
    Vector2 Scroll() const { return scroll_; }
    /// True while the button is down in this frame.
    bool GetButton(MouseButton button) const;
    /// True in the frame the button went down.
    bool GetButtonDown(MouseButton button) const;
    /// True in the frame the button went up.
    bool GetButtonUp(MouseButton button) const;

private:
    friend class InputDevices;
    const ButtonState* Find(MouseButton button) const;
    void Latch();

    std::array<ButtonState, static_cast<std::size_t>(MouseButton::Count)> buttons_{};
    Vector2 livePosition_, pendingDelta_, pendingScroll_;
    Vector2 position_, delta_, scroll_;
};

} // namespace engine
