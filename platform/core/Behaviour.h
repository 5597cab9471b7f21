#pragma once
// A component that can be switched on and off, runs routines and takes timed calls.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <functional>
#include <string>

namespace engine {

class Behaviour : public Component {
public:
    /// Registers Behaviour on Component (RegisterCoreTypes calls it).
    static void RegisterType();

    bool IsEnabledSelf() const override { return enabled_; }
    bool GetEnabled() const { return enabled_; }
    /// Runs OnEnable / OnDisable at once when the object is active.
    void SetEnabled(bool enabled);

    /// Starts a routine owned by this component. Its first segment runs inside this call.
    /// Routines end silently when the object is deactivated or destroyed, not when the component is disabled.
    RoutineHandle StartRoutine(Routine routine);
    /// Ends one routine of this component; it runs no more of its code.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Calls `method` once after `delay` scaled seconds, also while the object is inactive.
    void Invoke(std::string name, std::function<void()> method, float delay);
    /// Calls `method` after `delay` and then every `repeatRate` scaled seconds.
    void InvokeRepeating(std::string name, std::function<void()> method, float delay, float repeatRate);
    /// Calls this behaviour's registered parameterless method `methodName` (found on its real class or a base, as
    /// Reflection::FindMethod does) once after `delay` scaled seconds. An unknown name logs an error naming the
    /// class and the method, and schedules nothing. CancelInvoke(methodName) cancels it.
    void Invoke(const std::string& methodName, float delay);
    /// The same, called after `delay` and then every `repeatRate` scaled seconds.
    void InvokeRepeating(const std::string& methodName, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

private:
    bool enabled_ = true;
};

} // namespace engine
