/*
 * Runs a wait as a small state machine on three flags: polls start and finish it, while Pause,
 * Resume and Terminate change flags and notify, leaving the end of the wait to a later poll. On a
 * start, pause or termination the flag changes first, then the subclass hook runs, then the
 * subscribers.
 */
#include "foundation/Coroutines/VeloranYieldInstruction.h"

#include <utility>

namespace VeloranFPSRuntime::CoreModules::Coroutines {

bool VeloranYieldInstruction::MoveNext() {
    // Comes before the pause check, so a Pause made after Terminate cannot hold the wait open.
    if (isStopped) {
        isPaused = false;
        isStopped = false;
        return false;
    }
    if (!isExecuting) {
        // Set before the hook and the subscribers run, because Pause and Terminate do nothing
        // until this flag is true.
        isExecuting = true;
        OnStarted();
        OnStartedCallback.Raise(*this);
    }
    // The flag is read after the start handlers, so a pause made there already holds off the first
    // Update.
    if (isPaused || Update()) return true;
    OnDone();
    OnDoneCallback.Raise(*this);
    isStopped = true;
    return false;
}

void VeloranYieldInstruction::ResetEnumerator() {
    isPaused = false;
    isStopped = false;
}

void VeloranYieldInstruction::Pause() {
    if (!isExecuting || isPaused) return;
    isPaused = true;
    OnPaused();
    OnPausedCallback.Raise(*this);
}

void VeloranYieldInstruction::Resume() {
    isPaused = false;
    OnResumed();
}

void VeloranYieldInstruction::Terminate() {
    if (!Stop()) return;
    OnTerminated();
    OnTerminatedCallback.Raise(*this);
}

bool VeloranYieldInstruction::Stop() {
    if (!isExecuting) return false;
    // This clears the stopped flag too, so it must come before the line that sets it, or the
    // request to stop would be lost.
    ResetEnumerator();
    isStopped = true;
    return true;
}

void VeloranYieldInstruction::Reset() {
    // Goes first so that termination subscribers are still told before they are dropped.
    Terminate();
    OnStartedCallback.Clear();
    OnPausedCallback.Clear();
    OnTerminatedCallback.Clear();
    OnDoneCallback.Clear();
}

engine::SubscriptionId VeloranYieldInstruction::AddOnStartedCallback(Handler handler) {
    return OnStartedCallback.Add(std::move(handler));
}
bool VeloranYieldInstruction::RemoveOnStartedCallback(engine::SubscriptionId id) {
    return OnStartedCallback.Remove(id);
}
engine::SubscriptionId VeloranYieldInstruction::AddOnPausedCallback(Handler handler) {
    return OnPausedCallback.Add(std::move(handler));
}
bool VeloranYieldInstruction::RemoveOnPausedCallback(engine::SubscriptionId id) {
    return OnPausedCallback.Remove(id);
}
engine::SubscriptionId VeloranYieldInstruction::AddOnTerminatedCallback(Handler handler) {
    return OnTerminatedCallback.Add(std::move(handler));
}
bool VeloranYieldInstruction::RemoveOnTerminatedCallback(engine::SubscriptionId id) {
    return OnTerminatedCallback.Remove(id);
}
engine::SubscriptionId VeloranYieldInstruction::AddOnDoneCallback(Handler handler) {
    return OnDoneCallback.Add(std::move(handler));
}
bool VeloranYieldInstruction::RemoveOnDoneCallback(engine::SubscriptionId id) {
    return OnDoneCallback.Remove(id);
}

} // namespace VeloranFPSRuntime::CoreModules::Coroutines
