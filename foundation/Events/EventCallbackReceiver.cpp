#include "foundation/Events/EventCallbackReceiver.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::CoreModules {

void EventCallbackReceiver::Awake() {
    for (CallbackReceiver& entry : callbacks)
        entry.RegisterCallback([](const ActionList<>& actions) { actions.Invoke(); }, this);
}

void EventCallbackReceiver::RegisterType() {
    PersistentCall::RegisterType();
    ActionList<>::RegisterType("ActionList", "VeloranFPSRuntime.CoreModules.ActionList");
    const engine::TypeInfo* form = ValueTypes::CallbackEvent<ActionList<>>::RegisterType(
        "CallbackEvent<ActionList>", "VeloranFPSRuntime.CoreModules.ValueTypes.CallbackEvent<ActionList>");
    engine::TypeRegistry::Register<CallbackReceiver>(
        "CallbackReceiver", "VeloranFPSRuntime.CoreModules.EventCallbackReceiver.CallbackReceiver", form);
    auto t = engine::TypeRegistry::Register<EventCallbackReceiver>(
        "EventCallbackReceiver", "VeloranFPSRuntime.CoreModules.EventCallbackReceiver",
        engine::TypeRegistry::Of<engine::Behaviour>());
    TESS_FIELD(t, callbacks);
}

} // namespace VeloranFPSRuntime::CoreModules
