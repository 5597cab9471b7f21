#include "player/PlayerTypes.h"

#include "player/CameraShake/CameraShakeTypes.h"
#include "player/Grabbing/GrabbingTypes.h"
#include "player/Health/HealthTypes.h"

#include "foundation/FoundationTypes.h"

namespace VeloranFPSRuntime {

void RegisterPlayerTypes() {
    RegisterFoundationTypes();
    RegisterCameraShakeTypes();
    RegisterHealthTypes();
    RegisterGrabbingTypes();
}

} // namespace VeloranFPSRuntime
