#pragma once
// Base of custom wait objects: a routine waits on one (co_await engine::WaitFor(wait)) and the scheduler polls it
// once per frame through MoveNext until the subclass's Update says the wait is over.
//
// A poll (MoveNext; true keeps the routine waiting):
//   1. stopped: clears the paused and stopped flags and ends the wait;
//   2. first poll: sets the executing flag, runs OnStarted and raises OnStartedCallback (once in the object's life);
//   3. paused: keeps waiting without asking Update; otherwise keeps waiting while Update returns true;
//   4. Update returned false: runs OnDone, raises OnDoneCallback, sets the stopped flag and ends the wait.
// So a wait ends by its own Update (done) or by Terminate from outside (terminated: the next poll ends it).
//
// The object must outlive the wait (the routine that waits keeps it, or it is shared with WaitFor's owning form).

#include "foundation/Coroutines/IVeloranYieldInstruction.h"

#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace VeloranFPSRuntime::CoreModules::Coroutines {

class VeloranYieldInstruction : public engine::CustomWait, public IVeloranYieldInstruction {
public:
    ~VeloranYieldInstruction() override = default;
    VeloranYieldInstruction(const VeloranYieldInstruction&) = delete;
    VeloranYieldInstruction& operator=(const VeloranYieldInstruction&) = delete;

    /// Raised with the object at its first poll.
    engine::Event<VeloranYieldInstruction&> OnStartedCallback;
    /// Raised with the object when a pause takes effect.
    engine::Event<VeloranYieldInstruction&> OnPausedCallback;
    /// Raised with the object when Terminate stops a wait that is under way.
    engine::Event<VeloranYieldInstruction&> OnTerminatedCallback;
    /// Raised with the object when its Update ended the wait.
    engine::Event<VeloranYieldInstruction&> OnDoneCallback;

    /// The poll (see the top of this file); true keeps the routine waiting.
    bool MoveNext() override;
    /// What the enumerator reports as its current item.
    virtual VeloranYieldInstruction* Current() const { return current; }
    /// The enumerator's reset: clears the paused and stopped flags (not the executing one).
    virtual void ResetEnumerator();

    bool IsExecuting() const override { return isExecuting; }
    bool IsPaused() const override { return isPaused; }
    bool IsStopped() const { return isStopped; }
    /// Only while executing and not yet paused: sets the paused flag, runs OnPaused, raises OnPausedCallback.
    void Pause() override;
    /// Clears the paused flag and runs OnResumed, also when not paused; there is no resume callback.
    void Resume() override;
    /// When Stop succeeds: runs OnTerminated and raises OnTerminatedCallback; otherwise nothing.
    void Terminate() override;
    /// False when not executing; otherwise resets the flags as the enumerator reset does, sets the stopped flag
    /// (the next poll ends the wait) and returns true.
    bool Stop();
    /// Terminate, then drops every subscriber of the four callbacks.
    void Reset();

    VeloranYieldInstruction* GetCurrent() const { return current; }
    void SetCurrent(VeloranYieldInstruction* value) { current = value; }

    engine::SubscriptionId AddOnStartedCallback(Handler handler) override;
    bool RemoveOnStartedCallback(engine::SubscriptionId id) override;
    engine::SubscriptionId AddOnPausedCallback(Handler handler) override;
    bool RemoveOnPausedCallback(engine::SubscriptionId id) override;
    engine::SubscriptionId AddOnTerminatedCallback(Handler handler) override;
    bool RemoveOnTerminatedCallback(engine::SubscriptionId id) override;
    engine::SubscriptionId AddOnDoneCallback(Handler handler) override;
    bool RemoveOnDoneCallback(engine::SubscriptionId id) override;

protected:
    VeloranYieldInstruction() = default;

    // Hooks of the transitions; empty here.
    virtual void OnStarted() {}
    virtual void OnPaused() {}
    virtual void OnResumed() {}
    virtual void OnTerminated() {}
    virtual void OnDone() {}
    /// The subclass's check, once per poll while not paused: true keeps waiting.
    virtual bool Update() = 0;

private:
    VeloranYieldInstruction* current = nullptr;
    bool isExecuting = false;
    bool isPaused = false;
    bool isStopped = false;
};

} // namespace VeloranFPSRuntime::CoreModules::Coroutines
