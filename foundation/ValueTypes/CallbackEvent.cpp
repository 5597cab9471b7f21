/*
 * Finds events by name on a component's run-time type and subscribes one argument-free handler to
 * them, on behalf of the callback templates, whose handlers supply their own stored arguments.
 */
#include "foundation/ValueTypes/CallbackEvent.h"

#include "platform/core/Reflection.h"

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

namespace {
// Handlers of more arguments are not bound: the bindings' handler forms stop at three.
constexpr std::size_t kMaxEventArity = 3;
} // namespace

namespace detail {

void SubscribeByName(const engine::Handle<engine::Component>& target, std::string_view eventName, bool includeNonPublic,
                     const std::function<void()>& handler, engine::Component* listener) {
    engine::Component* component = target.Get();
    if (!component || component->HasBeenDestroyed()) return;
    const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(*component);
    if (!type) return;
    // Each match gets its own subscription, so the handler runs for whichever of them is raised.
    // An event of three arguments is bound, one of four is passed over without a message.
    for (const engine::EventInfo* event : engine::Reflection::FindEvents(*type, eventName, includeNonPublic))
        if (event->arity <= kMaxEventArity) event->Subscribe(*component, handler, listener);
}

} // namespace detail

void CallbackEvent<>::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CallbackEvent<>, engine::NoBase, VeloranFPSRuntime::CoreModules::ValueTypes);
    TESS_FIELD(t, target);
    TESS_FIELD(t, eventName);
}

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
