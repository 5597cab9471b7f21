#pragma once
// Registration of the player layer's records and components, so that scene and prefab files can name them.

namespace VeloranFPSRuntime {

/// Registers every enum, record and component of the player layer (after the foundation's). Safe to call more than
/// once.
void RegisterPlayerTypes();

} // namespace VeloranFPSRuntime
