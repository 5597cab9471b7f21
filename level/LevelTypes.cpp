#include "level/LevelTypes.h"

#include "level/Hazards/HazardTypes.h"
#include "level/Objectives/ObjectiveTypes.h"
#include "level/Spawning/SpawningTypes.h"

#include "ai/AITypes.h"
#include "level/Effects/EffectsTypes.h"
#include "level/Indicators/IndicatorsTypes.h"

namespace Quorvane {

void RegisterLevelTypes() {
    // Bases before what derives from them; each registration returns the first entry when repeated.
    VeloranFPSRuntime::RegisterAITypes();
    RegisterObjectiveTypes();
    RegisterSpawningTypes();
    RegisterEffectsTypes();
    RegisterIndicatorsTypes();
    RegisterHazardTypes();
}

} // namespace Quorvane
