#pragma once
// An input action: a named thing the player does ("Jump", "Movement Vertical"), driven by bindings to controls,
// reporting its progress through the started, performed and canceled callbacks.
//
// Phases, by type (the action's value is the binding with the largest magnitude, or a simulated value):
//   Button, press   started and performed in the frame it is pressed; canceled in the frame it is released
//   Button, hold    started when pressed; performed once held for the hold duration; canceled when released,
//                   whether before (the hold failed) or after it was performed
//   Value           started when the value leaves zero, performed on every change (the leaving one included),
//                   canceled when it returns to zero
//   PassThrough     performed on every change, zero included; no started or canceled, except canceled when
//                   disabled with a non-zero value
// A button is pressed while its magnitude is at least pressPoint. Disabling an action that is under way sends
// canceled; a disabled action fires nothing and reads zero. Actions update at FrameBegin, once per frame.
// Times are unscaled seconds at the start of the frame in which the phase changed.

#include "platform/input/InputBinding.h"
#include "platform/input/InputControl.h"
#include "platform/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class InputActionMap;
class InputDevices;
class TouchControls;

enum class InputActionType { Button, Value, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };
enum class InputInteractionKind { Press, Hold };

/// How a button action turns presses into phases.
struct InputInteraction {
    InputInteractionKind kind = InputInteractionKind::Press;
    float holdDuration = 0.0f; ///< seconds a hold must last before performed; 0 for a press
};

/// "Button", "Value" or "PassThrough".
std::string_view InputActionTypeName(InputActionType type);
/// "Disabled", "Waiting", "Started", "Performed" or "Canceled".
std::string_view InputActionPhaseName(InputActionPhase phase);

namespace detail {
/// An action value read as float (the x of an Axis) or Vector2; `checked(kind)` gives the value after checking
/// that the action is of that kind. Any other T does not compile.
template <class T, class Checked> T ReadActionValue(const Checked& checked) {
    if constexpr (std::is_same_v<T, float>)
        return checked(InputValueKind::Axis).x;
    else if constexpr (std::is_same_v<T, Vector2>)
        return checked(InputValueKind::Vector2);
    else
        static_assert(std::is_same_v<T, float>, "ReadValue reads float or Vector2");
}
} // namespace detail

/// What one frame's update reads: the engine's devices and touch layer, the frame number and its start time.
struct InputFrame {
    const InputDevices& devices;
    const TouchControls& touch;
    std::uint64_t frame = 0;
    double time = 0.0; ///< unscaled seconds at the start of the frame
};

class InputAction {
public:
    /// The magnitude at which a button counts as pressed (triggers and sticks are analog).
    static constexpr float pressPoint = 0.5f;

    /// What a callback is told.
    class CallbackContext {
    public:
        InputAction* action = nullptr; ///< the action that changed phase; lives as long as its asset
        InputActionPhase phase = InputActionPhase::Waiting;
        double time = 0.0;      ///< unscaled seconds, start of the frame in which the phase changed
        double startTime = 0.0; ///< when the press (or the leaving of zero) that led here happened
        double duration = 0.0;  ///< time - startTime, seconds
        InputInteractionKind interaction = InputInteractionKind::Press;
        float holdDuration = 0.0f; ///< the hold interaction's configured seconds; 0 for a press

        /// The action's value at the phase change: float or Vector2, as the action's value kind. Reading the
        /// other kind throws std::invalid_argument naming the action.
        template <class T> T ReadValue() const {
            return detail::ReadActionValue<T>([this](InputValueKind kind) { return CheckedValue(kind); });
        }

    private:
        friend class InputAction;
        Vector2 CheckedValue(InputValueKind asked) const;
        Vector2 value_;
        InputValueKind kind_ = InputValueKind::Axis;
    };

    using Callback = std::function<void(const CallbackContext&)>;

    /// A list of callbacks for one phase. A callback that throws is logged; the others still run.
    class Event {
    public:
        using Id = std::uint64_t;
        /// Adds a callback; returns its id for Remove.
        Id Add(Callback callback);
        /// Removes a callback; false for an unknown id. Safe from inside a callback.
        bool Remove(Id id);
        /// The number of callbacks.
        std::size_t Count() const { return callbacks_.size(); }

    private:
        friend class InputAction;
        void Invoke(const CallbackContext& context) const;
        std::vector<std::pair<Id, Callback>> callbacks_;
        Id nextId_ = 1;
    };

    /// An action, disabled. Throws std::invalid_argument, naming the action, for an empty name or one with '/',
    /// a Button that does not give an Axis, a hold on anything but a Button, a hold duration that is not a
    /// finite number above 0, or a binding whose value kind differs from the action's.
    InputAction(std::string name, InputActionType type, InputValueKind valueKind, InputInteraction interaction,
                std::vector<InputBinding> bindings);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return name_; }
    /// "Map/Action", or the name alone outside a map.
    std::string FullName() const;
    InputActionType Type() const { return type_; }
    InputValueKind ValueKind() const { return valueKind_; }
    const InputInteraction& Interaction() const { return interaction_; }
    const std::vector<InputBinding>& Bindings() const { return bindings_; }
    /// The map that owns this action; nullptr before it is added to one.
    InputActionMap* Map() const { return map_; }

    /// Starts reacting to input from the next update.
    void Enable();
    /// Stops reacting: sends canceled when under way, then fires nothing and reads zero.
    void Disable();
    bool IsEnabled() const { return enabled_; }
    InputActionPhase Phase() const { return phase_; }

    /// This frame's value as float or Vector2 (the action's value kind; the other throws std::invalid_argument).
    template <class T> T ReadValue() const {
        return detail::ReadActionValue<T>([this](InputValueKind kind) { return CheckedValue(kind); });
    }
    /// True while the value's magnitude is at least pressPoint.
    bool IsPressed() const { return pressed_; }
    /// True in the frame the magnitude reached pressPoint.
    bool WasPressedThisFrame() const { return pressedThisFrame_; }
    /// True in the frame the magnitude fell below pressPoint.
    bool WasReleasedThisFrame() const { return releasedThisFrame_; }
    /// True in a frame in which performed was sent.
    bool Triggered() const { return triggered_; }

    /// Drives the action as if a control gave this value (scripts, tests), alongside its bindings, until
    /// cleared. A float is for Axis actions, a Vector2 for Vector2 actions; the other throws std::invalid_argument.
    void SetSimulatedValue(float value);
    void SetSimulatedValue(Vector2 value);
    void ClearSimulatedValue() { simulated_.reset(); }

    /// Reads the bindings and sends the phase changes of this frame. The input system calls it at FrameBegin.
    void Update(const InputFrame& frame);

    Event started;   ///< see the phases above
    Event performed; ///< see the phases above
    Event canceled;  ///< see the phases above

private:
    friend class InputActionMap;
    Vector2 CheckedValue(InputValueKind asked) const;
    Vector2 Sample(const InputFrame& frame) const;
    void UpdateButton();
    void UpdateValue(Vector2 previous);
    void UpdatePassThrough(Vector2 previous);
    void Fire(InputActionPhase phase);
    bool UnderWay() const { return phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed; }

    std::string name_;
    InputActionType type_;
    InputValueKind valueKind_;
    InputInteraction interaction_;
    std::vector<InputBinding> bindings_;
    InputActionMap* map_ = nullptr;

    bool enabled_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Vector2 value_;
    std::optional<Vector2> simulated_;
    bool pressed_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool triggered_ = false;
    double time_ = 0.0;
    double startTime_ = 0.0;
};

} // namespace engine
