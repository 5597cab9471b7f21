#pragma once
// Registration of the footstep sounds, their surface mappings, the terrain surfaces and the impact sounds.

namespace VeloranFPSRuntime {

/// Registers the footstep and impact sound types (after the terrain and audio types). Safe to call more than once.
void RegisterFootstepTypes();

} // namespace VeloranFPSRuntime
