/*
 * Turns a control path into a small descriptor and reads that control's value from the devices or
 * the touch layer. Parse splits the path, chooses a source by device and control name, and stores
 * an index, an axis component or a name as that source needs. Kind, IsButton and Read then work
 * from these stored fields and never look at the path text again. All parse errors leave through
 * Fail, which throws, so a half-filled control never reaches a caller.
 */
#include "platform/input/InputControl.h"

#include "platform/input/InputDevices.h"
#include "platform/input/TouchControls.h"

#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// Cuts the path at each slash and keeps empty segments: "mouse//x" gives "mouse", "" and "x". Even
// an empty path gives one (empty) part, so parts[0] always exists. The parts are views into the
// path and hold only as long as its text does.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

[[noreturn]] void Fail(std::string_view path, const std::string& problem) {
    throw std::invalid_argument("control path '" + std::string(path) + "': " + problem);
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// A trailing "/x" or "/y" picks one axis of a Vector2 control; nothing more may follow.
int ComponentOf(std::string_view path, const std::vector<std::string_view>& parts, std::size_t at) {
    // The parts end before the axis position, as in "mouse/delta" with at = 2, so the whole
    // Vector2 is meant.
    if (parts.size() <= at) return -1;
    // "mouse/delta/x/y" has four parts where at most three may stand, and the message names 'y'
    // after 'x'.
    if (parts.size() > at + 1) Fail(path, "unexpected " + Quoted(parts[at + 1]) + " after " + Quoted(parts[at]));
    if (EqualsIgnoreCase(parts[at], "x")) return 0;
    if (EqualsIgnoreCase(parts[at], "y")) return 1;
    Fail(path, "unknown axis " + Quoted(parts[at]) + " (expected x or y)");
}

// Demands exactly this many segments. When there are too many, the first surplus one is named
// together with the one before it.
void ExpectCount(std::string_view path, const std::vector<std::string_view>& parts, std::size_t count) {
    if (parts.size() < count) Fail(path, "needs " + std::to_string(count) + " segments separated by '/'");
    if (parts.size() > count) Fail(path, "unexpected " + Quoted(parts[count]) + " after " + Quoted(parts[count - 1]));
}

// Shared by keyboard and touch keys, so both accept the same names and fail with the same message.
KeyCode ParseKey(std::string_view path, std::string_view name) {
    const auto key = KeyCodeFromName(name);
    if (!key)
        Fail(path, "unknown key " + Quoted(name) + " (keys are named as A, Digit1, F5, Space, LeftShift, BackQuote)");
    return *key;
}

} // namespace

std::string_view InputValueKindName(InputValueKind kind) {
    return kind == InputValueKind::Axis ? "Axis" : "Vector2";
}

InputControl InputControl::Parse(std::string_view path) {
    const std::vector<std::string_view> parts = Split(path);
    InputControl c;
    // The control keeps its own copy, since the parts and the argument are only views of the
    // caller's text.
    c.path_ = std::string(path);
    const std::string_view device = parts[0];
    // This check comes first because the keyboard, mouse and gamepad branches use parts[1] without
    // looking at the size again.
    if (parts.size() < 2 || parts[1].empty())
        Fail(path, "needs a control after the device (for example keyboard/W, mouse/left, gamepad/south)");

    if (EqualsIgnoreCase(device, "keyboard")) {
        ExpectCount(path, parts, 2);
        c.source_ = Source::Key;
        c.index_ = static_cast<int>(ParseKey(path, parts[1]));
    } else if (EqualsIgnoreCase(device, "mouse")) {
        // Buttons are tried first and allow no further segment, so "mouse/left/x" is an error
        // while "mouse/delta/x" is not.
        if (const auto button = MouseButtonFromName(parts[1])) {
            ExpectCount(path, parts, 2);
            c.source_ = Source::MouseButton;
            c.index_ = static_cast<int>(*button);
        } else if (EqualsIgnoreCase(parts[1], "delta") || EqualsIgnoreCase(parts[1], "scroll") ||
                   EqualsIgnoreCase(parts[1], "position")) {
            c.source_ = EqualsIgnoreCase(parts[1], "delta")    ? Source::MouseDelta
                        : EqualsIgnoreCase(parts[1], "scroll") ? Source::MouseScroll
                                                               : Source::MousePosition;
            c.component_ = ComponentOf(path, parts, 2);
        } else {
            Fail(path, "unknown mouse control " + Quoted(parts[1]) +
                           " (expected left, right, middle, delta, scroll or position)");
        }
    } else if (EqualsIgnoreCase(device, "gamepad")) {
        if (const auto button = GamepadButtonFromName(parts[1])) {
            ExpectCount(path, parts, 2);
            c.source_ = Source::GamepadButton;
            c.index_ = static_cast<int>(*button);
        } else if (const auto stick = GamepadStickFromName(parts[1])) {
            // Sticks are the only gamepad controls that take an axis; buttons and triggers must
            // end after the second segment.
            c.source_ = Source::GamepadStick;
            c.index_ = static_cast<int>(*stick);
            c.component_ = ComponentOf(path, parts, 2);
        } else if (const auto trigger = GamepadTriggerFromName(parts[1])) {
            ExpectCount(path, parts, 2);
            c.source_ = Source::GamepadTrigger;
            c.index_ = static_cast<int>(*trigger);
        } else {
            Fail(path, "unknown gamepad control " + Quoted(parts[1]) +
                           " (expected a button such as south or leftShoulder, leftStick, rightStick, leftTrigger "
                           "or rightTrigger)");
        }
    } else if (EqualsIgnoreCase(device, "touch")) {
        // A missing or empty name is caught here so that the message can show the three forms; the
        // count check below then has only surplus segments left to find.
        if (parts.size() < 3 || parts[2].empty())
            Fail(path, "needs touch/axis/<Name>, touch/button/<Name> or touch/key/<Key>");
        ExpectCount(path, parts, 3);
        if (EqualsIgnoreCase(parts[1], "axis")) {
            const auto axis = TouchControls::AxisIndex(parts[2]);
            if (!axis)
                Fail(path, "unknown touch axis " + Quoted(parts[2]) +
                               " (expected Horizontal, Vertical, Hozrizontal, Mouse X or Mouse Y)");
            c.source_ = Source::TouchAxis;
            // Read looks the axis up by name_; the index is kept for callers of Index().
            c.index_ = static_cast<int>(*axis);
            c.name_ = std::string(parts[2]);
        } else if (EqualsIgnoreCase(parts[1], "button")) {
            c.source_ = Source::TouchButton;
            // Any name that is not empty is accepted here, so a misspelt button still parses.
            c.name_ = std::string(parts[2]);
        } else if (EqualsIgnoreCase(parts[1], "key")) {
            c.source_ = Source::TouchKey;
            c.index_ = static_cast<int>(ParseKey(path, parts[2]));
        } else {
            Fail(path, "unknown touch control " + Quoted(parts[1]) + " (expected axis, button or key)");
        }
    } else {
        Fail(path, "unknown device " + Quoted(device) + " (expected keyboard, mouse, gamepad or touch)");
    }
    return c;
}

// The component decides for sources that have two axes: "gamepad/leftStick" has -1 and gives a
// Vector2, "gamepad/leftStick/y" has 1 and gives an Axis.
InputValueKind InputControl::Kind() const {
    switch (source_) {
    case Source::MouseDelta:
    case Source::MouseScroll:
    case Source::MousePosition:
    case Source::GamepadStick:
        return component_ < 0 ? InputValueKind::Vector2 : InputValueKind::Axis;
    default:
        return InputValueKind::Axis;
    }
}

// Input scripts use this to tell controls that are pressed and released from those that are set to
// a value. A source added to the enum counts as not a button until it is listed here.
bool InputControl::IsButton() const {
    return source_ == Source::Key || source_ == Source::MouseButton || source_ == Source::GamepadButton ||
           source_ == Source::TouchButton || source_ == Source::TouchKey;
}

Vector2 InputControl::Read(const InputDevices& devices, const TouchControls& touch) const {
    const auto flag = [](bool down) { return Vector2(down ? 1.0f : 0.0f, 0.0f); };
    // A single axis is moved into x whichever one it was: a delta of (3, -2) read through
    // "mouse/delta/y" gives (-2, 0). Bindings rely on this, as they read only x from their parts.
    const auto pick = [this](Vector2 v) { return component_ < 0 ? v : Vector2(v[component_], 0.0f); };
    switch (source_) {
    case Source::Key:
        return flag(devices.GetKeyboard().GetKey(GetKey()));
    case Source::MouseButton:
        return flag(devices.GetMouse().GetButton(static_cast<MouseButton>(index_)));
    case Source::MouseDelta:
        return pick(devices.GetMouse().Delta());
    case Source::MouseScroll:
        return pick(devices.GetMouse().Scroll());
    case Source::MousePosition:
        return pick(devices.GetMouse().Position());
    case Source::GamepadButton:
        return flag(devices.GetGamepad().GetButton(static_cast<GamepadButton>(index_)));
    case Source::GamepadStick:
        return pick(devices.GetGamepad().GetStick(static_cast<GamepadStick>(index_)));
    case Source::GamepadTrigger:
        return {devices.GetGamepad().GetTrigger(static_cast<GamepadTrigger>(index_)), 0.0f};
    case Source::TouchAxis:
        return {touch.GetAxis(name_), 0.0f};
    case Source::TouchButton:
        return flag(touch.GetButton(name_));
    case Source::TouchKey:
        // Asks the touch layer for the key, whereas a Key source asks the keyboard device.
        return flag(touch.GetKey(GetKey()));
    }
    return Vector2::Zero();
}

} // namespace engine
