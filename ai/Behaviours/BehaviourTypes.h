#pragma once
// Registration of the movement and combat behaviours and of the enemy's animation components.

namespace VeloranFPSRuntime::AIModules {

/// Registers the behaviours, their records and enums, the animators, the ragdoll and the body variants (after the
/// controller and the behaviour base). Safe to call more than once.
void RegisterBehaviourTypes();

} // namespace VeloranFPSRuntime::AIModules
