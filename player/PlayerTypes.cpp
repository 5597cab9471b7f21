/*
 * Fills the type registry with the enums, records and components of the player layer, in one fixed
 * sequence. The foundation and the engine's physics, render and UI types go in first, followed by
 * the camera records and effects, the controllers, the ladder parts and the spawner. The groups
 * with a registration function of their own close the list. A new type belongs below its base and
 * below the engine groups.
 */
#include "player/PlayerTypes.h"

#include "player/Body/BodyTypes.h"
#include "player/Camera/FPCameraControl.h"
#include "player/CameraShake/CameraShakeTypes.h"
#include "player/Controller/FPCharacterController.h"
#include "player/Controller/FPRigidbodyController.h"
#include "player/Controller/PlayerSpawner.h"
#include "player/Effects/CameraEffects.h"
#include "player/Effects/HeadBobSettings.h"
#include "player/Footsteps/FootstepTypes.h"
#include "player/Grabbing/GrabbingTypes.h"
#include "player/Health/HealthTypes.h"
#include "player/Locomotion/InteractiveLadder.h"
#include "player/Locomotion/LadderClimbSystem.h"

#include "foundation/FoundationTypes.h"

#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UITypes.h"

namespace VeloranFPSRuntime {

void RegisterPlayerTypes() {
    // Bases before what derives from them; each registration returns the first entry when repeated.
    RegisterFoundationTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUITypes();
    namespace CM = SystemModules::ControllerModules;
    SystemModules::FieldOfViewSettings::RegisterType();
    HeadBobSettings::RegisterType();
    CM::CameraEffect::RegisterType();
    CM::CameraHingeEffect::RegisterType();
    CM::CameraHeadBobEffect::RegisterType();
    CM::CameraLandingEffect::RegisterType();
    CM::CameraSideSwayEffect::RegisterType();
    CM::SprintFOVEffect::RegisterType();
    CM::CameraControl::RegisterType();
    FPCameraControl::RegisterType();
    CM::Controller::RegisterType(); // with the controller enums
    CM::FPControllerCore::RegisterType();
    CM::FPRigidbodyController::RegisterType();
    CM::FPCharacterController::RegisterType();
    InteractiveLadder::RegisterType();
    CM::CustomLocomotion::RegisterType();
    // LadderClimbSystem owns a LadderClimbLocomotion through a unique_ptr, so the locomotion is
    // entered before the component that holds it.
    CM::LadderClimbLocomotion::RegisterType();
    CM::LadderClimbSystem::RegisterType();
    CM::LadderClimbDriver::RegisterType();
    CM::PlayerSpawner::RegisterType();
    RegisterCameraShakeTypes();
    RegisterHealthTypes();
    RegisterGrabbingTypes();
    RegisterBodyTypes(); // with the ragdolls
    RegisterFootstepTypes();
}

} // namespace VeloranFPSRuntime
