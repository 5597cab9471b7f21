#include "foundation/Events/TriggerEventReceiver.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace VeloranFPSRuntime::CoreModules {

void TriggerEventReceiver::OnTriggerEnter(engine::Collider& other) {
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
    TriggerEvent::RegisterType("TriggerEvent", "VeloranFPSRuntime.CoreModules.TriggerEventReceiver.TriggerEvent");
    auto t = engine::TypeRegistry::Register<TriggerEventReceiver>("TriggerEventReceiver",
                                                                  "VeloranFPSRuntime.CoreModules.TriggerEventReceiver",
                                                                  engine::TypeRegistry::Of<engine::Behaviour>());
    TESS_FIELD(t, observe);
    TESS_FIELD(t, onEnterEvent);
    TESS_FIELD(t, onStayEvent);
    TESS_FIELD(t, onExitEvent);
    TESS_METHOD(t, RemoveAllEnterEvents);
    TESS_METHOD(t, RemoveAllStayEvents);
    TESS_METHOD(t, RemoveAllExitEvents);
    engine::RegisterMethod(t, "Observe",
                           static_cast<bool (TriggerEventReceiver::*)() const>(&TriggerEventReceiver::Observe),
                           engine::Access::Public);
    engine::RegisterMethod(t, "Observe",
                           static_cast<void (TriggerEventReceiver::*)(bool)>(&TriggerEventReceiver::Observe),
                           engine::Access::Public);
}

} // namespace VeloranFPSRuntime::CoreModules
