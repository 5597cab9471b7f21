/*
 * Registers the joint type first, then the system that carries it.
 */
#include "player/Grabbing/GrabbingTypes.h"

#include "player/Grabbing/GrabJoint.h"
#include "player/Grabbing/GrabbingSystem.h"

namespace VeloranFPSRuntime {

void RegisterGrabbingTypes() {
    GrabJoint::RegisterType();
    GrabbingSystem::RegisterType();
}

} // namespace VeloranFPSRuntime
