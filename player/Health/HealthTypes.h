#pragma once

namespace VeloranFPSRuntime {

/// Registers the health components, hit boxes, the player's health records and the pluggable effects and events.
void RegisterHealthTypes();

} // namespace VeloranFPSRuntime
