#include "player/PlayerTypes.h"

#include "foundation/FoundationTypes.h"

namespace VeloranFPSRuntime {

void RegisterPlayerTypes() {
    RegisterFoundationTypes();
}

} // namespace VeloranFPSRuntime
