#include "platform/core/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Invoker.h"
#include "platform/log/Log.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    Engine* e = Engine::Current();
    if (!e || !IsAwake() || !GetGameObject().IsActiveInHierarchy())
        return;
    if (enabled)
        e->ActivateComponent(*this);
    else
        e->DeactivateComponent(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    Engine* e = Engine::Current();
    if (!e)
        return {};
    if (!GetGameObject().IsActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '{0}' is inactive!", GetGameObject().GetName());
        return {};
    }
    return e->GetScheduler().Start(std::move(routine), GetId(), GetGameObject().GetName());
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (Engine* e = Engine::Current())
        e->GetScheduler().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (Engine* e = Engine::Current())
        e->GetScheduler().StopAllOwnedBy(GetId());
}

void Behaviour::Invoke(std::string name, std::function<void()> method, float delay) {
    if (Engine* e = Engine::Current())
        e->GetInvoker().Add(GetId(), std::move(name), std::move(method), delay, 0.0);
}

void Behaviour::InvokeRepeating(std::string name, std::function<void()> method, float delay, float repeatRate) {
    if (repeatRate <= 0.00001f) {
        Log::Error("InvokeRepeating of '{0}' on '{1}': the repeat rate must be above 0.", name,
                   GetGameObject().GetName());
        return;
    }
    if (Engine* e = Engine::Current())
        e->GetInvoker().Add(GetId(), std::move(name), std::move(method), delay, repeatRate);
}

void Behaviour::CancelInvoke() {
    if (Engine* e = Engine::Current())
        e->GetInvoker().Cancel(GetId());
}

void Behaviour::CancelInvoke(const std::string& name) {
    if (Engine* e = Engine::Current())
        e->GetInvoker().Cancel(GetId(), name);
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
