/*
 * Builds the bindings that drive an action and works out their value for the current frame. The
 * factories check the parts and store them in a fixed order, and Read relies on that order when it
 * picks parts by position. Nothing is cached, so each Read asks the controls again.
 */
#include "platform/input/InputBinding.h"

#include "platform/math/Mathf.h"

#include <stdexcept>

namespace engine {

namespace {

// Read uses just the x of each part, so a Vector2 part would silently lose its y.
void RequireAxisPart(const InputControl& part) {
    if (part.Kind() != InputValueKind::Axis)
        throw std::invalid_argument("control path '" + part.Path() +
                                    "' gives a Vector2; a composite part must give one axis (add /x or /y)");
}

} // namespace

InputBinding::InputBinding(Kind kind, std::vector<InputControl> controls)
    : kind_(kind), controls_(std::move(controls)) {}

InputBinding InputBinding::Single(InputControl control) {
    return InputBinding(Kind::Control, {std::move(control)});
}

// Both checks run before the moves, while the paths are still there for the message.
InputBinding InputBinding::Axis1D(InputControl negative, InputControl positive) {
    RequireAxisPart(negative);
    RequireAxisPart(positive);
    return InputBinding(Kind::Axis1D, {std::move(negative), std::move(positive)});
}

InputBinding InputBinding::Vector2D(InputControl up, InputControl down, InputControl left, InputControl right) {
    for (const InputControl* part : {&up, &down, &left, &right})
        RequireAxisPart(*part);
    // Read depends on this order: up is 0, down 1, left 2, right 3.
    return InputBinding(Kind::Vector2D, {std::move(up), std::move(down), std::move(left), std::move(right)});
}

InputValueKind InputBinding::ValueKind() const {
    switch (kind_) {
    case Kind::Control:
        return controls_[0].Kind();
    case Kind::Axis1D:
        return InputValueKind::Axis;
    case Kind::Vector2D:
        return InputValueKind::Vector2;
    }
    return InputValueKind::Axis;
}

Vector2 InputBinding::Read(const InputDevices& devices, const TouchControls& touch) const {
    // A part says how far its direction is pushed; a stick axis used as a part counts only its own half.
    const auto part = [&](std::size_t i) { return Mathf::Clamp01(controls_[i].Read(devices, touch).x); };
    switch (kind_) {
    case Kind::Control:
        return controls_[0].Read(devices, touch);
    case Kind::Axis1D:
        return {part(1) - part(0), 0.0f};
    case Kind::Vector2D:
        // Right and up fully pushed give (1, 1), which is shortened to about (0.71, 0.71); a
        // half-pushed (0.5, 0) stays as it is.
        return Vector2::ClampMagnitude({part(3) - part(2), part(0) - part(1)}, 1.0f);
    }
    return Vector2::Zero();
}

} // namespace engine
