/*
 * Gathers the registration of the body components in one function, so a caller needs only
 * RegisterBodyTypes.
 */
#include "player/Body/BodyTypes.h"

#include "player/Body/CharacterBody/RemoteBody.h"
#include "player/Body/FootIK.h"
#include "player/Body/HandsIK.h"
#include "player/Body/RemoteBody.h"
#include "player/Body/RemoteBodyDuplicator.h"
#include "player/Body/RemoteBodyIK.h"
#include "player/Body/RemoteBodyRagdoll.h"
#include "player/Body/RemoteBodyWeapon.h"
#include "player/Ragdoll/RagdollTypes.h"

namespace VeloranFPSRuntime {

void RegisterBodyTypes() {
    RegisterRagdollTypes();
    SystemModules::InverseKinematic::RegisterType();
    SystemModules::HandsIK::RegisterType();
    SystemModules::FootIK::RegisterType();
    SystemModules::CharacterIKSystem::RegisterType();
    SystemModules::RemoteBodyIK::RegisterType();
    // Two classes are called RemoteBody, this one in VeloranFPSRuntime and the next in
    // SystemModules. Both need their own call, and the full qualifier shows which is meant.
    VeloranFPSRuntime::RemoteBody::RegisterType();
    SystemModules::RemoteBody::RegisterType();
    SystemModules::RemoteBodyDuplicator::RegisterType();
    SystemModules::RemoteBodyRagdoll::RegisterType();
    SystemModules::RemoteBodyWeapon::RegisterType();
}

} // namespace VeloranFPSRuntime
