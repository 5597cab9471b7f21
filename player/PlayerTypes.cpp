#include "player/PlayerTypes.h"

#include "player/CameraShake/CameraShakeTypes.h"

#include "foundation/FoundationTypes.h"

namespace VeloranFPSRuntime {

void RegisterPlayerTypes() {
    RegisterFoundationTypes();
    RegisterCameraShakeTypes();
}

} // namespace VeloranFPSRuntime
