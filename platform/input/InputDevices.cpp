/*
 * Takes in what back ends report about keyboard, mouse and gamepad and turns it into the state of
 * a frame. The setters check a report and store it apart from what the frame reads, and a hook
 * then latches all three devices together at the start of the frame. A rejected report logs an
 * error, returns false and leaves the stored state unchanged.
 */
#include "platform/input/InputDevices.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

#include <cmath>
#include <string_view>

namespace engine {

namespace {

bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool RejectNonFinite(std::string_view what, Vector2 v) {
    if (IsFinite(v)) return false;
    Log::Error("InputDevices: {0} {1} is not a finite value; ignored", what, v);
    return true;
}

} // namespace

InputDevices::InputDevices(Engine& engine) : engine_(engine) {
    // The callback holds this object's address, so the object must stay where it is and the hook
    // must be removed before it dies.
    hook_ = engine_.AddHook(FrameHook::InputDevices, [this] { BeginFrame(); });
}

InputDevices::~InputDevices() {
    engine_.RemoveHook(hook_);
}

void InputDevices::BeginFrame() {
    keyboard_.Latch();
    mouse_.Latch();
    gamepad_.Latch();
}

// The keyboard itself decides whether a code is valid; the other setters check their index here.
bool InputDevices::SetKey(KeyCode code, bool down) {
    if (keyboard_.Set(code, down)) return true;
    Log::Error("InputDevices::SetKey: key code {0} is not a key; ignored", static_cast<int>(code));
    return false;
}

bool InputDevices::SetMouseButton(MouseButton button, bool down) {
    // The unsigned cast would turn a negative value into a huge index, so the one comparison below
    // covers both ends.
    const auto i = static_cast<std::size_t>(button);
    if (i >= mouse_.buttons_.size()) {
        Log::Error("InputDevices::SetMouseButton: mouse button {0} does not exist; ignored", static_cast<int>(button));
        return false;
    }
    mouse_.buttons_[i].Set(down);
    return true;
}

bool InputDevices::SetMousePosition(Vector2 pixels) {
    if (RejectNonFinite("mouse position", pixels)) return false;
    mouse_.livePosition_ = pixels;
    return true;
}

bool InputDevices::SetMouseDelta(Vector2 pixels) {
    if (RejectNonFinite("mouse delta", pixels)) return false;
    // Assigned, not added: reports of 3 and then 4 pixels before one frame leave 4, so a back end
    // with several motions per frame must sum them itself.
    mouse_.pendingDelta_ = pixels;
    return true;
}

bool InputDevices::SetMouseScroll(Vector2 notches) {
    if (RejectNonFinite("mouse scroll", notches)) return false;
    mouse_.pendingScroll_ = notches;
    return true;
}

bool InputDevices::SetGamepadButton(GamepadButton button, bool down) {
    const auto i = static_cast<std::size_t>(button);
    if (i >= gamepad_.buttons_.size()) {
        Log::Error("InputDevices::SetGamepadButton: gamepad button {0} does not exist; ignored",
                   static_cast<int>(button));
        return false;
    }
    gamepad_.buttons_[i].Set(down);
    return true;
}

bool InputDevices::SetStick(GamepadStick stick, Vector2 deflection) {
    const auto i = static_cast<std::size_t>(stick);
    if (i >= gamepad_.liveSticks_.size()) {
        Log::Error("InputDevices::SetStick: stick {0} does not exist; ignored", static_cast<int>(stick));
        return false;
    }
    if (RejectNonFinite(GamepadStickName(stick), deflection)) return false;
    // The axes are limited separately, so (1.5, -0.2) becomes (1, -0.2) and a corner such as (1,
    // 1) keeps its length above 1.
    gamepad_.liveSticks_[i] = {Mathf::Clamp(deflection.x, -1.0f, 1.0f), Mathf::Clamp(deflection.y, -1.0f, 1.0f)};
    return true;
}

bool InputDevices::SetTrigger(GamepadTrigger trigger, float pull) {
    const auto i = static_cast<std::size_t>(trigger);
    if (i >= gamepad_.liveTriggers_.size()) {
        Log::Error("InputDevices::SetTrigger: trigger {0} does not exist; ignored", static_cast<int>(trigger));
        return false;
    }
    // Tested before clamping, which would turn infinity into a believable full pull.
    if (!std::isfinite(pull)) {
        Log::Error("InputDevices::SetTrigger: {0} pull {1} is not a finite value; ignored", GamepadTriggerName(trigger),
                   pull);
        return false;
    }
    gamepad_.liveTriggers_[i] = Mathf::Clamp01(pull);
    return true;
}

} // namespace engine
