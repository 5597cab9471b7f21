#pragma once
// Registration of the level's HUD widgets: the off-screen indicators with their targets, graphics and pools, the
// maximised map, the weapon button switcher and the HUD data holders.

namespace Quorvane {

/// Registers the widget components (after the platform's indicator target). Safe to call more than once.
void RegisterIndicatorsTypes();

} // namespace Quorvane
