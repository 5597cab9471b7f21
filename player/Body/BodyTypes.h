#pragma once
// Registration of the body IK components and the remote body.

namespace VeloranFPSRuntime {

/// Registers the IK components and the remote body's components (after the ragdolls). Safe to call more than once.
void RegisterBodyTypes();

} // namespace VeloranFPSRuntime
