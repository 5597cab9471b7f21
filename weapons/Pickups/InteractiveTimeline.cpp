/*
 * Plays a timeline when used, with isExecuted serving both as the prompt code and as the lock for
 * executeOnce.
 */
#include "weapons/Pickups/InteractiveTimeline.h"

#include "platform/core/Reflection.h"

namespace VeloranFPSRuntime::WeaponModules {

int InteractiveTimeline::CalculateMessageCode(engine::Transform&) {
    return isExecuted ? 1 : 0;
}

bool InteractiveTimeline::Execute(engine::Transform&) {
    // The refusal also keeps Use from raising OnExecutedCallback. Without executeOnce the flag
    // blocks nothing, and each use calls Play again.
    if (executeOnce && isExecuted) return false;
    isExecuted = true;
    if (engine::PlayableDirector* director = playableDirector.Get()) director->Play();
    return true;
}

void InteractiveTimeline::RegisterType() {
    auto t = TESS_REGISTER_TYPE(InteractiveTimeline, InteractiveObject, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, playableDirector);
    TESS_FIELD(t, executeOnce);
}

} // namespace VeloranFPSRuntime::WeaponModules
