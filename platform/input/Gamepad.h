#pragma once
// The gamepad as the frame sees it: face, shoulder, stick-press, d-pad and menu buttons, two sticks and two
// triggers.

#include "platform/input/ButtonState.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <array>

namespace engine {

class Gamepad {
public:
    /// True while the button is down in this frame.
    bool GetButton(GamepadButton button) const;
    /// True in the frame the button went down.
    bool GetButtonDown(GamepadButton button) const;
    /// True in the frame the button went up.
    bool GetButtonUp(GamepadButton button) const;
    /// The stick's deflection, each component in [-1, 1] (+X right, +Y up); zero for an out-of-range stick.
    Vector2 GetStick(GamepadStick stick) const;
    /// How far the trigger is pulled, in [0, 1]; zero for an out-of-range trigger.
    float GetTrigger(GamepadTrigger trigger) const;

private:
    friend class InputDevices;
    const ButtonState* Find(GamepadButton button) const;
    void Latch();

    std::array<ButtonState, static_cast<std::size_t>(GamepadButton::Count)> buttons_{};
    std::array<Vector2, 2> liveSticks_{}, sticks_{};
    std::array<float, 2> liveTriggers_{}, triggers_{};
};

} // namespace engine
