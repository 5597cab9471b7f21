#pragma once
// Registration of the level's shootable objects and pickups: sentry guns, explosive barrels, air drops and the
// adrenaline button.

namespace Quorvane {

/// Registers the hazard types (after the enemies' and the player's).
void RegisterHazardTypes();

} // namespace Quorvane
