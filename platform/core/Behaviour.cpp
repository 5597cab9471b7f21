/*
 * Connects a component to the current engine's services: switching goes to the engine, routines to
 * its scheduler and timed calls to its invoker. Routines and timed calls are filed under this
 * object's id, which is how they are later stopped, cancelled or queried as a group. Calls by
 * method name are resolved through the type registry and then take the same path as calls given a
 * function. Without a current engine, requests are dropped and queries answer false.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Invoker.h"
#include "platform/core/Reflection.h"
#include "platform/log/Log.h"

namespace engine {

void Behaviour::RegisterType() {
    TESS_REGISTER_TYPE(Behaviour, Component, engine);
}

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again must not notify the component a second time.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine* e = Engine::Current();
    // The flag is already stored here, so a component that is not awake or sits on an inactive
    // object just keeps the new value, without being activated or deactivated now.
    if (!e || !IsAwake() || !GetGameObject().IsActiveInHierarchy()) return;
    if (enabled)
        e->ActivateComponent(*this);
    else
        e->DeactivateComponent(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    Engine* e = Engine::Current();
    if (!e) return {};
    // The routine is dropped unstarted and the caller gets a default handle, the same result as
    // without an engine.
    if (!GetGameObject().IsActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '{0}' is inactive!", GetGameObject().GetName());
        return {};
    }
    return e->GetScheduler().Start(std::move(routine), GetId(), GetGameObject().GetName());
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (Engine* e = Engine::Current()) e->GetScheduler().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (Engine* e = Engine::Current()) e->GetScheduler().StopAllOwnedBy(GetId());
}

void Behaviour::Invoke(std::string name, std::function<void()> method, float delay) {
    // The final 0.0 is the repeat interval, meaning a single call.
    if (Engine* e = Engine::Current()) e->GetInvoker().Add(GetId(), std::move(name), std::move(method), delay, 0.0);
}

void Behaviour::InvokeRepeating(std::string name, std::function<void()> method, float delay, float repeatRate) {
    // An interval of 0 is what Invoke passes for a single call, so rates up to 0.00001 are refused
    // instead of scheduled.
    if (repeatRate <= 0.00001f) {
        Log::Error("InvokeRepeating of '{0}' on '{1}': the repeat rate must be above 0.", name,
                   GetGameObject().GetName());
        return;
    }
    if (Engine* e = Engine::Current())
        e->GetInvoker().Add(GetId(), std::move(name), std::move(method), delay, repeatRate);
}

namespace {
/// The registered parameterless method `name` of the behaviour's real class, or nullptr after logging why not.
const MethodInfo* FindParameterless(const Behaviour& behaviour, const std::string& name) {
    const TypeInfo* type = TypeRegistry::TypeOf(behaviour);
    if (!type) {
        Log::Error("Invoke of '{0}' on '{1}': the class {2} is not registered, so it has no methods by name.", name,
                   behaviour.GetGameObject().GetName(), Reflection::TypeName(typeid(behaviour)));
        return nullptr;
    }
    // The empty parameter list selects the overload without parameters.
    const MethodInfo* method = Reflection::FindMethod(*type, name, {});
    if (!method)
        Log::Error("Invoke of '{0}' on '{1}': {2} has no registered method '{0}' without parameters.", name,
                   behaviour.GetGameObject().GetName(), type->name);
    return method;
}
} // namespace

void Behaviour::Invoke(const std::string& methodName, float delay) {
    // The name is looked up now, not when the delay ends, so a wrong one is logged at once. The
    // lambda holds a plain pointer to this behaviour, so the pending call must not outlive it.
    if (const MethodInfo* method = FindParameterless(*this, methodName))
        Invoke(
            methodName, [this, method] { method->Invoke(this, {}); }, delay);
}

void Behaviour::InvokeRepeating(const std::string& methodName, float delay, float repeatRate) {
    // The name is checked before the repeat rate, so a call wrong in both logs only the name.
    if (const MethodInfo* method = FindParameterless(*this, methodName))
        InvokeRepeating(
            methodName, [this, method] { method->Invoke(this, {}); }, delay, repeatRate);
}

void Behaviour::CancelInvoke() {
    if (Engine* e = Engine::Current()) e->GetInvoker().Cancel(GetId());
}

// Matches the name given when scheduling; for calls by method name that is the method's name.
void Behaviour::CancelInvoke(const std::string& name) {
    if (Engine* e = Engine::Current()) e->GetInvoker().Cancel(GetId(), name);
}

bool Behaviour::IsInvoking() const {
    Engine* e = Engine::Current();
    return e && e->GetInvoker().IsInvoking(GetId());
}

bool Behaviour::IsInvoking(const std::string& name) const {
    Engine* e = Engine::Current();
    return e && e->GetInvoker().IsInvoking(GetId(), name);
}

} // namespace engine
