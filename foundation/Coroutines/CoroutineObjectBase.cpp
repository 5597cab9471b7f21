#include "foundation/Coroutines/CoroutineObjectBase.h"

#include "platform/core/GameObject.h"

#include <utility>

namespace VeloranFPSRuntime::CoreModules::Coroutines {

CoroutineObjectBase::CoroutineObjectBase(engine::Behaviour& owner) : owner_(&owner) {}

CoroutineObjectBase::~CoroutineObjectBase() {
    // The routine's last step writes to this handle; once the handle is gone it must not run.
    if (!running_.IsNone())
        if (engine::Behaviour* owner = owner_.Get()) owner->StopRoutine(running_);
}

bool CoroutineObjectBase::Stop() {
    if (running_.IsNone()) return false;
    const engine::RoutineHandle running = std::exchange(running_, {});
    if (engine::Behaviour* owner = owner_.Get()) owner->StopRoutine(running);
    return true;
}

bool CoroutineObjectBase::MayStart(bool force) const {
    if (IsProcessing() && !force) return false;
    const engine::Behaviour* owner = owner_.Get();
    return owner && owner->GetGameObject().IsActiveInHierarchy();
}

void CoroutineObjectBase::Launch(engine::Routine wrapper, std::uint64_t run) {
    engine::Behaviour* owner = owner_.Get();
    const engine::RoutineHandle handle = owner ? owner->StartRoutine(std::move(wrapper)) : engine::RoutineHandle{};
    // The first segment runs inside StartRoutine: a routine that ended there has already cleared its run, and
    // keeping its spent handle would leave the handle busy for good.
    if (run == run_ && handle.IsRunning()) running_ = handle;
}

void CoroutineObjectBase::Finished(std::uint64_t run) {
    if (run == run_) running_ = {};
}

} // namespace VeloranFPSRuntime::CoreModules::Coroutines
