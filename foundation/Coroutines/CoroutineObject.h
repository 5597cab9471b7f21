#pragma once
// The routine handle in its forms: CoroutineObject<> runs a routine made by a factory without arguments,
// CoroutineObject<T1> ... CoroutineObject<T1, T2, T3, T4> one made from one to four typed arguments.
//
//   CoroutineObject<float> zoom{*this};                     // in a component; the component is the owner
//   zoom.Start([this](float fov) { return ZoomTo(fov); }, 40.0f, true);
//
// Start(routine, arguments..., force):
//   1. while a routine runs and `force` is false: false, nothing changes;
//   2. while the owner's object is inactive in the hierarchy: false, a running routine goes on (even with force);
//   3. otherwise the running routine is stopped, `routine` becomes the handle's factory, and a new wrapper routine
//      starts on the owner; its first segment (inside Start) calls the factory with the arguments and runs the
//      routine it returns as a nested step; once that routine ended the handle is idle again. True.

#include "foundation/Coroutines/CoroutineObjectBase.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace VeloranFPSRuntime::CoreModules::Coroutines {

template <class... Args> class CoroutineObject final : public CoroutineObjectBase {
    static_assert(sizeof...(Args) <= 4, "a routine handle passes at most four arguments");

public:
    /// Makes the routine to run from the arguments.
    using Factory = std::function<engine::Routine(Args...)>;

    using CoroutineObjectBase::CoroutineObjectBase;

    /// See the top of this file. An empty factory is refused with an error and false.
    bool Start(Factory routine, Args... args, bool force = false) {
        if (!MayStart(force)) return false;
        if (!routine) {
            engine::Log::Error("CoroutineObject::Start on '{0}': the routine factory is empty; nothing was started.",
                               GetOwner()->GetGameObject().GetName());
            return false;
        }
        Stop();
        routine_ = std::move(routine);
        const std::uint64_t run = NextRun();
        Launch(Wrapper(run, std::move(args)...), run);
        return true;
    }

    /// The factory of the last start.
    const Factory& GetRoutine() const { return routine_; }
    void SetRoutine(Factory routine) { routine_ = std::move(routine); }

private:
    engine::Routine Wrapper(std::uint64_t run, Args... args) {
        co_await routine_(args...);
        Finished(run);
    }

    Factory routine_;
};

} // namespace VeloranFPSRuntime::CoreModules::Coroutines
