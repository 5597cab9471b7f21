/*
 * Forwards each physics trigger notification to the action list of its phase, passing the address
 * of the other collider's transform, as long as the component is enabled. Registration makes the
 * lists, the removal methods and the flag's accessors reachable by name.
 */
#include "foundation/Events/TriggerEventReceiver.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace VeloranFPSRuntime::CoreModules {

void TriggerEventReceiver::OnTriggerEnter(engine::Collider& other) {
    // Tested at each notification: while the component is disabled, neither the designer's calls
    // nor the run-time listeners run.
    if (GetEnabled()) onEnterEvent.Invoke(&other.GetTransform());
}

void TriggerEventReceiver::OnTriggerStay(engine::Collider& other) {
    if (GetEnabled()) onStayEvent.Invoke(&other.GetTransform());
}

void TriggerEventReceiver::OnTriggerExit(engine::Collider& other) {
    if (GetEnabled()) onExitEvent.Invoke(&other.GetTransform());
}

void TriggerEventReceiver::RegisterType() {
    PersistentCall::RegisterType();
    TriggerEvent::RegisterFields(
        TESS_REGISTER_TYPE(TriggerEvent, engine::NoBase, VeloranFPSRuntime::CoreModules::TriggerEventReceiver));
    auto t = TESS_REGISTER_TYPE(TriggerEventReceiver, engine::Behaviour, VeloranFPSRuntime::CoreModules);
    TESS_FIELD(t, observe);
    TESS_FIELD(t, onEnterEvent);
    TESS_FIELD(t, onStayEvent);
    TESS_FIELD(t, onExitEvent);
    TESS_METHOD(t, RemoveAllEnterEvents);
    TESS_METHOD(t, RemoveAllStayEvents);
    TESS_METHOD(t, RemoveAllExitEvents);
    // Observe is overloaded, so each cast selects one member function. Both entries share the
    // name, and a lookup tells them apart by argument types: none reads the flag, one bool sets
    // it.
    engine::RegisterMethod(t, "Observe",
                           static_cast<bool (TriggerEventReceiver::*)() const>(&TriggerEventReceiver::Observe),
                           engine::Access::Public);
    engine::RegisterMethod(t, "Observe",
                           static_cast<void (TriggerEventReceiver::*)(bool)>(&TriggerEventReceiver::Observe),
                           engine::Access::Public);
}

} // namespace VeloranFPSRuntime::CoreModules
