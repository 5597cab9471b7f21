#pragma once
// Designer-made calls for the UI controls on the same object, so that screens are wired in scene and prefab data:
// a button's click, a slider's or a toggle's value change and an input field's end of editing each run an action
// list of persistent calls (a method by name on a target component; the value in Dynamic mode).
//
//   {"type": "UIControlEvents", "fields": {"onClick": {"calls": [
//       {"target": {"$ref": 12}, "methodName": "StartGame"}]}}}
//
// The lists are bound to the controls present when the component wakes; run-time listeners may be added to the
// lists by code as well. The bindings end when this component is destroyed.

#include "foundation/Events/ActionList.h"

#include "platform/core/Behaviour.h"

#include <string>

namespace VeloranFPSRuntime::UIModules {

class UIControlEvents : public engine::Behaviour {
public:
    /// Runs on each click of the Button on this object.
    CoreModules::ActionList<> onClick;
    /// Runs with the new value whenever the Slider on this object changes.
    CoreModules::ActionList<float> onSliderValueChanged;
    /// Runs with the new state whenever the Toggle on this object changes.
    CoreModules::ActionList<bool> onToggleValueChanged;
    /// Runs with the text when editing of the InputField on this object ends.
    CoreModules::ActionList<std::string> onEndEdit;

    /// Subscribes the lists to the controls of this object.
    void Awake() override;

    /// Registers the component and the action list forms it uses.
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::UIModules
