#pragma once
// A wait that lasts until a navigation agent has arrived: a routine awaits it after giving the agent a destination.

#include "foundation/Coroutines/VeloranYieldInstruction.h"

#include "platform/core/Handle.h"
#include "platform/navigation/NavMeshAgent.h"

namespace VeloranFPSRuntime::AIModules {

class WaitForReach final : public CoreModules::Coroutines::VeloranYieldInstruction {
public:
    /// Waits on `navMeshAgent`; a destroyed agent ends the wait.
    explicit WaitForReach(engine::NavMeshAgent& agent) : navMeshAgent(&agent) {}

    /// Whether `agent` has arrived: it has a path, none is pending, and the remaining distance is within the
    /// stopping distance.
    static bool HasArrived(const engine::NavMeshAgent& agent);

    engine::Handle<engine::NavMeshAgent> navMeshAgent;

protected:
    /// True (keep waiting) while the agent has not arrived.
    bool Update() override;
};

} // namespace VeloranFPSRuntime::AIModules
