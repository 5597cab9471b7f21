/*
 * Answers button, stick and trigger queries from values frozen by Latch, so input arriving during
 * a frame shows only after the next one.
 */
#include "platform/input/Gamepad.h"

namespace engine {

const ButtonState* Gamepad::Find(GamepadButton button) const {
    const auto i = static_cast<std::size_t>(button);
    // An index past the array, such as Count, gives null, which the button queries turn into
    // false.
    return i < buttons_.size() ? &buttons_[i] : nullptr;
}

bool Gamepad::GetButton(GamepadButton button) const {
    const ButtonState* b = Find(button);
    return b && b->Held();
}

bool Gamepad::GetButtonDown(GamepadButton button) const {
    const ButtonState* b = Find(button);
    return b && b->Pressed();
}

bool Gamepad::GetButtonUp(GamepadButton button) const {
    const ButtonState* b = Find(button);
    return b && b->Released();
}

Vector2 Gamepad::GetStick(GamepadStick stick) const {
    const auto i = static_cast<std::size_t>(stick);
    return i < sticks_.size() ? sticks_[i] : Vector2::Zero();
}

float Gamepad::GetTrigger(GamepadTrigger trigger) const {
    const auto i = static_cast<std::size_t>(trigger);
    return i < triggers_.size() ? triggers_[i] : 0.0f;
}

// Must run once per frame: a second call would make the previous state equal the current one and
// lose that frame's presses.
void Gamepad::Latch() {
    for (ButtonState& b : buttons_)
        b.Latch();
    sticks_ = liveSticks_;
    triggers_ = liveTriggers_;
}

} // namespace engine
