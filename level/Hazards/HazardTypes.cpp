/*
 * Registers the four hazard types by calling each class's own RegisterType in turn, so a further
 * hazard type needs its call here.
 */
#include "level/Hazards/HazardTypes.h"

#include "level/Hazards/AdrenalineGameplayController.h"
#include "level/Hazards/AirDropCollector.h"
#include "level/Hazards/ExplosiveBarrels.h"
#include "level/Hazards/SentryGunBehaviour.h"

namespace Quorvane {

void RegisterHazardTypes() {
    SentryGunBehaviour::RegisterType();
    ExplosiveBarrels::RegisterType();
    AdrenalineGameplayController::RegisterType();
    AirDropCollector::RegisterType();
}

} // namespace Quorvane
