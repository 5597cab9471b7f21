/*
 * Answers key queries from one ButtonState per key code. Find is the common gate that turns None
 * and out-of-range codes into null, which the queries report as false and Set refuses.
 * InputDevices, as a friend, feeds changes through Set and calls Latch.
 */
#include "platform/input/Keyboard.h"

namespace engine {

const ButtonState* Keyboard::Find(KeyCode code) const {
    const auto i = static_cast<std::size_t>(code);
    return code != KeyCode::None && i < keyCodeCount ? &keys_[i] : nullptr;
}

bool Keyboard::GetKey(KeyCode code) const {
    const ButtonState* key = Find(code);
    return key && key->Held();
}

bool Keyboard::GetKeyDown(KeyCode code) const {
    const ButtonState* key = Find(code);
    return key && key->Pressed();
}

bool Keyboard::GetKeyUp(KeyCode code) const {
    const ButtonState* key = Find(code);
    return key && key->Released();
}

bool Keyboard::GetKeyLastFrame(KeyCode code) const {
    const ButtonState* key = Find(code);
    return key && key->HeldLastFrame();
}

bool Keyboard::AnyKey() const {
    // The scan includes None's slot, but Set refuses that code, so nothing presses it.
    for (const ButtonState& key : keys_)
        if (key.Held()) return true;
    return false;
}

bool Keyboard::Set(KeyCode code, bool down) {
    if (!Find(code)) return false;
    keys_[static_cast<std::size_t>(code)].Set(down);
    return true;
}

void Keyboard::Latch() {
    for (ButtonState& key : keys_)
        key.Latch();
}

} // namespace engine
