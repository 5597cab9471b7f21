/*
 * Decides whether an input direction permits a sprint boost, and registers the enums that files
 * give by name.
 */
#include "player/Controller/ControllerTypes.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

// The switch takes the whole flag value, not single bits, and compares with exact zeros: input
// (0.7, 0.7) fails under Forward (1) because x is not 0, but passes under Forward + Side (3).
bool AccelerationAllowed(AccelerationDirection direction, float x, float y) {
    switch (static_cast<std::int32_t>(direction)) {
    case 0:
        return false;
    case 1:
        return y > 0.0f && x == 0.0f;
    case 2:
        return x != 0.0f && y == 0.0f;
    case 3:
        return y > 0.0f;
    case 4:
        return y < 0.0f && x == 0.0f;
    case 5:
        return y != 0.0f && x == 0.0f;
    case 6:
        return y < 0.0f;
    case -1:
        return true;
    default:
        return false;
    }
}

void RegisterControllerEnums() {
    using engine::TypeRegistry;
    // ControllerState and AccelerationDirection are flag sets: files give them as numbers (3 is Forward + Side).
    TESS_REGISTER_ENUM(InputHandleType, Trigger, Hold);
    TESS_REGISTER_ENUM(MovementType, Walk, Run);
}

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
