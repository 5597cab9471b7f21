#pragma once

namespace VeloranFPSRuntime {

/// Registers the grabbing system and the grab joint.
void RegisterGrabbingTypes();

} // namespace VeloranFPSRuntime
