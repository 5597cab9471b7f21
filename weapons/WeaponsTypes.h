#pragma once
// Registration of the weapons layer's records, assets and components, so that scene and prefab files can name them.

namespace VeloranFPSRuntime {

/// Registers every enum, record, asset and component of the weapons layer (after the player layer's). Safe to call
/// more than once.
void RegisterWeaponsTypes();

} // namespace VeloranFPSRuntime
