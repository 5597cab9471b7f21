#include "player/Body/BodyTypes.h"

#include "player/Body/HandsIK.h"
#include "player/Ragdoll/RagdollTypes.h"

namespace VeloranFPSRuntime {

void RegisterBodyTypes() {
    RegisterRagdollTypes();
    SystemModules::InverseKinematic::RegisterType();
    SystemModules::HandsIK::RegisterType();
}

} // namespace VeloranFPSRuntime
