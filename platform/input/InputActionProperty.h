#pragma once
// An input action as a designer field of a component: its bindings and interaction live in the component's data,
// in the same form as an action of an asset file:
//
//   "zoomAction": {"name": "Zoom", "type": "Button", "interaction": {"type": "hold", "duration": 0.2},
//                  "bindings": [{"path": "mouse/right"}, {"path": "touch/button/Zoom"}]}
//
// The owner enables it (which has the engine's input system update it every frame), subscribes to its started,
// performed and canceled callbacks, and disables it; the action starts disabled. A copy of the component
// (Instantiate) gets its own action from the same definition, disabled and without subscriptions. A component
// that goes away with its action enabled simply stops being updated.

#include "platform/core/TypeRegistry.h"
#include "platform/input/InputAction.h"

#include <memory>

namespace engine {

class InputActionProperty {
public:
    /// No action (a field the file leaves null).
    InputActionProperty() = default;
    /// An action made in code; shared with the caller, who may keep subscribing to it.
    explicit InputActionProperty(std::shared_ptr<InputAction> action);

    /// The action, or nullptr when there is none.
    InputAction* GetAction() const { return action_.get(); }
    InputAction* operator->() const { return action_.get(); }
    explicit operator bool() const { return action_ != nullptr; }

    /// Enables the action and has the current engine's input system update it. Nothing without an action.
    void Enable();
    /// Disables the action (canceled is sent when it was under way) and stops its updates.
    void Disable();

    /// The definition as data files write it (null for none).
    const Json& GetDefinition() const { return definition_; }
    /// Builds the action from a definition; the problems ("<path inside it>: <what>") when it is not usable, with
    /// the property left as it was.
    std::vector<std::string> SetDefinition(const Json& definition);

private:
    std::shared_ptr<InputAction> action_;
    Json definition_;
};

template <> struct FieldCodec<InputActionProperty> {
    /// The definition, or null.
    static Json Write(const InputActionProperty& v, WriteContext& ctx);
    /// An action definition (see above) or null; each problem is an error at its path inside the field.
    static void Read(InputActionProperty& v, const Json& j, ReadContext& ctx);
    /// A new action from the same definition (one made in code without a definition is shared).
    static void Copy(InputActionProperty& to, const InputActionProperty& from);
};

} // namespace engine
