#pragma once
// The keyboard as the frame sees it: which keys are down, and which went down or up in this frame.

#include "platform/input/ButtonState.h"
#include "platform/input/KeyCode.h"

#include <array>

namespace engine {

class Keyboard {
public:
    /// True while the key is down in this frame. False for None and out-of-range codes.
    bool GetKey(KeyCode code) const;
    /// True in the frame the key went down.
    bool GetKeyDown(KeyCode code) const;
    /// True in the frame the key went up.
    bool GetKeyUp(KeyCode code) const;
    /// True when the key was down in the previous frame.
    bool GetKeyLastFrame(KeyCode code) const;
    /// True when any key is down in this frame.
    bool AnyKey() const;

private:
    friend class InputDevices;
    /// False, and nothing changes, for None and out-of-range codes.
    bool Set(KeyCode code, bool down);
    void Latch();
    const ButtonState* Find(KeyCode code) const;

    std::array<ButtonState, keyCodeCount> keys_{};
};

} // namespace engine
