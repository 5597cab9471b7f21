#pragma once

namespace VeloranFPSRuntime {

/// Registers the camera shaker and the shakes' settings records.
void RegisterCameraShakeTypes();

} // namespace VeloranFPSRuntime
