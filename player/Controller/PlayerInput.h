#pragma once
// How the player's components read input: actions through the input receiver (keyboard, mouse, gamepad and the
// touch layer's bindings) and the touch-control layer's own axes, touches and keys.

#include "platform/input/InputAction.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class TouchControls;
}

namespace VeloranFPSRuntime::SystemModules {
class InputReceiver;
}

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

/// The current engine's touch-control layer; nullptr without a current engine.
engine::TouchControls* CurrentTouchControls();

/// A touch-layer axis merged with an action's value: the one pushed further wins (as an action's bindings do), so
/// the keyboard, a gamepad and the on-screen stick all drive it. 0 for an unknown axis and a missing action.
float MergedAxis(std::string_view touchAxis, const engine::InputAction* action);

/// The receiver's action from `getter`, or nullptr (with an error naming the action) when the receiver has none.
engine::InputAction* FindReceiverAction(InputReceiver* receiver, engine::InputAction& (InputReceiver::*getter)(),
                                        std::string_view name);

/// Subscriptions of one component to the performed and canceled phases of its actions, removed together.
class ActionSubscriptions {
public:
    using Handler = std::function<void(const engine::InputAction::CallbackContext&)>;
    ~ActionSubscriptions() { Clear(); }
    /// Subscribes `handler` to both phases of `action` (nothing for a missing action).
    void Add(engine::InputAction* action, const Handler& handler);
    /// Removes every subscription.
    void Clear();
    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        engine::InputAction* action;
        engine::InputAction::Event::Id performed, canceled;
    };
    std::vector<Entry> entries_;
};

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
