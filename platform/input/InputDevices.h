#pragma once
// The engine's input devices: keyboard, mouse and gamepad state for the current and the previous frame.
//
// Back ends (the window layer's event pump, the scripted input source, tests) call the setters at any time on
// the engine's thread; what they write becomes the frame's state at FrameBegin, before any component steps, so a
// whole frame reads one consistent picture and the per-frame edges (GetKeyDown, GetKeyUp, ...) hold for exactly
// one frame.
// One instance per engine: engine.GetService<InputDevices>().

#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"

#include <cstdint>

namespace engine {

class Engine;

class InputDevices {
public:
    /// Registers the latch with the engine's FrameBegin stage.
    explicit InputDevices(Engine& engine);
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    /// This frame's keyboard.
    const Keyboard& GetKeyboard() const { return keyboard_; }
    /// This frame's mouse.
    const Mouse& GetMouse() const { return mouse_; }
    /// This frame's gamepad.
    const Gamepad& GetGamepad() const { return gamepad_; }

    /// Reports a key going down or up. False, with an error naming the value, for None or an unknown code.
    bool SetKey(KeyCode code, bool down);
    /// Reports a mouse button going down or up. False, with an error, for an unknown button.
    bool SetMouseButton(MouseButton button, bool down);
    /// The pointer position in screen pixels (origin bottom-left). False, with an error, when not finite.
    bool SetMousePosition(Vector2 pixels);
    /// The pointer motion for the coming frame, in pixels; replaces what was reported since the last frame.
    /// False, with an error, when not finite.
    bool SetMouseDelta(Vector2 pixels);
    /// The wheel motion for the coming frame, in notches; replaces what was reported since the last frame.
    /// False, with an error, when not finite.
    bool SetMouseScroll(Vector2 notches);
    /// Reports a gamepad button going down or up. False, with an error, for an unknown button.
    bool SetGamepadButton(GamepadButton button, bool down);
    /// A stick's deflection; each component is limited to [-1, 1]. False, with an error, when not finite or
    /// for an unknown stick.
    bool SetStick(GamepadStick stick, Vector2 deflection);
    /// How far a trigger is pulled, limited to [0, 1]. False, with an error, when not finite or for an
    /// unknown trigger.
    bool SetTrigger(GamepadTrigger trigger, float pull);

private:
    void BeginFrame();

    Engine& engine_;
    std::uint64_t hook_ = 0;
    Keyboard keyboard_;
    Mouse mouse_;
    Gamepad gamepad_;
};

} // namespace engine
