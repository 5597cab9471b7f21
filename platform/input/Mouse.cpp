#include "platform/input/Mouse.h"

namespace engine {

const ButtonState* Mouse::Find(MouseButton button) const {
    const auto i = static_cast<std::size_t>(button);
    return i < buttons_.size() ? &buttons_[i] : nullptr;
}

bool Mouse::GetButton(MouseButton button) const {
    const ButtonState* b = Find(button);
    return b && b->Held();
}

bool Mouse::GetButtonDown(MouseButton button) const {
    const ButtonState* b = Find(button);
    return b && b->Pressed();
}

bool Mouse::GetButtonUp(MouseButton button) const {
    const ButtonState* b = Find(button);
    return b && b->Released();
}

void Mouse::Latch() {
    for (ButtonState& b : buttons_)
        b.Latch();
    position_ = livePosition_;
    // Motion and wheel belong to the frame they were reported for; a frame without reports reads zero.
    delta_ = pendingDelta_;
    scroll_ = pendingScroll_;
    pendingDelta_ = Vector2::Zero();
    pendingScroll_ = Vector2::Zero();
}

} // namespace engine
