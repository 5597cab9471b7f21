#pragma once
// Runs designer action lists when named events of other components fire: each entry names a target component and
// one of its public events, and holds the action list to run.

#include "foundation/Events/ActionList.h"
#include "foundation/ValueTypes/CallbackEvent.h"

#include "platform/core/Behaviour.h"

#include <vector>

namespace VeloranFPSRuntime::CoreModules {

class EventCallbackReceiver : public engine::Behaviour {
public:
    /// One entry: the bound event, and the action list it runs.
    class CallbackReceiver : public ValueTypes::CallbackEvent<ActionList<>> {};

    /// The entries; bound once, when the component is created, so they must not be added to or reordered after.
    std::vector<CallbackReceiver> callbacks;

    /// Binds every entry (one-argument form: public events only); the subscriptions end with this component.
    void Awake() override;

    /// Registers the component, its entry record and the action list record.
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::CoreModules
