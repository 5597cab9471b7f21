#include "level/LevelTypes.h"

#include "level/Hazards/HazardTypes.h"
#include "level/Spawning/SpawningTypes.h"

#include "ai/AITypes.h"

namespace Quorvane {

void RegisterLevelTypes() {
    // Bases before what derives from them; each registration returns the first entry when repeated.
    VeloranFPSRuntime::RegisterAITypes();
    RegisterSpawningTypes();
    RegisterHazardTypes();
}

} // namespace Quorvane
