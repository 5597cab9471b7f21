#pragma once
// A handle through which a component runs at most one routine of one kind (a reload, a fade, a respawn delay):
// start refuses while one runs unless forced, stop ends it, and IsProcessing tells whether one is under way.
//
// IsProcessing holds from a successful start until the routine ends by itself or Stop is called. When the engine
// ends the owner's routines because its object was deactivated or destroyed, the handle still reports the routine
// as running until Stop is called, so owners stop their handles when they are disabled.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <cstdint>

namespace VeloranFPSRuntime::CoreModules::Coroutines {

/// Whether a routine runs.
class ICoroutineObjectBase {
public:
    virtual ~ICoroutineObjectBase() = default;
    virtual bool IsProcessing() const = 0;
};

class CoroutineObjectBase : public ICoroutineObjectBase {
public:
    /// A handle whose routines run on `owner` (the component that keeps the handle); nothing runs yet.
    explicit CoroutineObjectBase(engine::Behaviour& owner);
    /// Ends the routine that runs, so that it never touches a handle that is gone.
    ~CoroutineObjectBase() override;
    // The handle belongs to one owner and tracks one running routine: copies would both claim it.
    CoroutineObjectBase(const CoroutineObjectBase&) = delete;
    CoroutineObjectBase& operator=(const CoroutineObjectBase&) = delete;

    /// True while the running handle is set: from a successful start until the routine ends or is stopped.
    bool IsProcessing() const override { return !running_.IsNone(); }
    /// Ends the running routine (and the routine it runs); false, doing nothing, when none runs.
    bool Stop();

    /// The component the routines run on; nullptr once it was destroyed.
    engine::Behaviour* GetOwner() const { return owner_.Get(); }
    void SetOwner(engine::Behaviour& owner) { owner_ = &owner; }
    /// The scheduler's handle of the running routine; none when idle.
    engine::RoutineHandle GetRunningHandle() const { return running_; }
    void SetRunningHandle(engine::RoutineHandle handle) { running_ = handle; }

protected:
    /// Whether a start may go on: not while a routine runs unless `force`, never while the owner's object is
    /// inactive in the hierarchy (or the owner is gone).
    bool MayStart(bool force) const;
    /// A new number for the run about to start; a routine clears the running handle only for its own run.
    std::uint64_t NextRun() { return ++run_; }
    /// Starts `wrapper` on the owner and keeps its handle, unless it already ended inside the start.
    void Launch(engine::Routine wrapper, std::uint64_t run);
    /// The wrapper's last step: the run ended by itself.
    void Finished(std::uint64_t run);

private:
    engine::Handle<engine::Behaviour> owner_;
    engine::RoutineHandle running_;
    std::uint64_t run_ = 0;
};

} // namespace VeloranFPSRuntime::CoreModules::Coroutines
