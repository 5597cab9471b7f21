#pragma once
// Registration of the ragdolls and the animator state behaviour that sets parameters.

namespace VeloranFPSRuntime {

/// Registers DynamicRagdoll and UpdateParameter (after the animation types). Safe to call more than once.
void RegisterRagdollTypes();

} // namespace VeloranFPSRuntime
