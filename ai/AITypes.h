#pragma once
// Registration of the enemies' components, behaviours, transitions and conditions, so that prefab files can name
// them.

namespace VeloranFPSRuntime {

/// Registers every enum, record and component of the enemy layer (after the weapons' and the player's). Safe to
/// call more than once.
void RegisterAITypes();

} // namespace VeloranFPSRuntime
