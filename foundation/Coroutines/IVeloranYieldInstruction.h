#pragma once
// What other code may do with a wait object while a routine waits on it.

#include "platform/core/Event.h"

#include <functional>

namespace VeloranFPSRuntime::CoreModules::Coroutines {

class VeloranYieldInstruction;

class IVeloranYieldInstruction {
public:
    /// A subscriber to one of the transitions; it receives the wait object.
    using Handler = std::function<void(VeloranYieldInstruction&)>;

    virtual ~IVeloranYieldInstruction() = default;

    virtual bool IsExecuting() const = 0;
    virtual bool IsPaused() const = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Terminate() = 0;

    virtual engine::SubscriptionId AddOnStartedCallback(Handler handler) = 0;
    virtual bool RemoveOnStartedCallback(engine::SubscriptionId id) = 0;
    virtual engine::SubscriptionId AddOnPausedCallback(Handler handler) = 0;
    virtual bool RemoveOnPausedCallback(engine::SubscriptionId id) = 0;
    virtual engine::SubscriptionId AddOnTerminatedCallback(Handler handler) = 0;
    virtual bool RemoveOnTerminatedCallback(engine::SubscriptionId id) = 0;
    virtual engine::SubscriptionId AddOnDoneCallback(Handler handler) = 0;
    virtual bool RemoveOnDoneCallback(engine::SubscriptionId id) = 0;
};

} // namespace VeloranFPSRuntime::CoreModules::Coroutines
