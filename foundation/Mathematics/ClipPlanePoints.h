#pragma once
// The four corners of a camera's near clip plane, in world space (metres).

#include "platform/math/Vector3.h"

namespace VeloranFPSRuntime::CoreModules::Mathematics {

struct ClipPlanePoints {
    engine::Vector3 UpperLeft;
    engine::Vector3 UpperRight;
    engine::Vector3 LowerLeft;
    engine::Vector3 LowerRight;
};

} // namespace VeloranFPSRuntime::CoreModules::Mathematics
