/*
 * Setters only accumulate input; the per-frame state that readers see changes when Latch runs.
 */
#include "platform/gui/GuiCapturedInput.h"

namespace engine {

void GuiCapturedInput::SetButton(MouseButton button, bool down) {
    buttons_[Index(button)].Set(down);
    live_[Index(button)] = down;
}

void GuiCapturedInput::AddScroll(Vector2 notches) {
    pendingScroll_ += notches;
}

void GuiCapturedInput::Latch() {
    for (ButtonState& b : buttons_)
        b.Latch();
    scroll_ = pendingScroll_;
    // Without this reset, one wheel turn would scroll again every frame.
    pendingScroll_ = Vector2::Zero();
}

} // namespace engine
