/*
 * Gives each stored callback entry a handler that invokes the action list passed to it, which runs
 * the designer's stored calls and then the run-time listeners.
 */
#include "foundation/Events/EventCallbackReceiver.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::CoreModules {

void EventCallbackReceiver::Awake() {
    for (CallbackReceiver& entry : callbacks)
        entry.RegisterCallback([](const ActionList<>& actions) { actions.Invoke(); }, this);
}

// Works from the inside out: the stored call, the list of calls, the event around that list, the
// receiver derived from the event, and last the component that holds the receivers.
void EventCallbackReceiver::RegisterType() {
    PersistentCall::RegisterType();
    ActionList<>::RegisterFields(TESS_REGISTER_TYPE(ActionList<>, engine::NoBase, VeloranFPSRuntime::CoreModules));
    using ValueTypes::CallbackEvent;
    CallbackEvent<ActionList<>>::RegisterFields(
        TESS_REGISTER_TYPE(CallbackEvent<ActionList<>>, engine::NoBase, VeloranFPSRuntime::CoreModules::ValueTypes));
    TESS_REGISTER_TYPE(CallbackReceiver, CallbackEvent<ActionList<>>,
                       VeloranFPSRuntime::CoreModules::EventCallbackReceiver);
    auto t = TESS_REGISTER_TYPE(EventCallbackReceiver, engine::Behaviour, VeloranFPSRuntime::CoreModules);
    TESS_FIELD(t, callbacks);
}

} // namespace VeloranFPSRuntime::CoreModules
