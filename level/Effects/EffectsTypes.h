#pragma once
// Registration of the level's camera effects: the kill camera, the damage arrows, the camera jitter and the
// controls fader.

namespace Quorvane {

/// Registers the effect components (after the level's bases). Safe to call more than once.
void RegisterEffectsTypes();

} // namespace Quorvane
