#pragma once
// Registration of the toolkit foundation's records and components, so that scene and asset files can name them and
// bindings by name can find their events and methods.

namespace VeloranFPSRuntime {

/// Registers every record, enum and component of the foundation (and, first, the engine bases they derive from).
/// Safe to call more than once.
void RegisterFoundationTypes();

} // namespace VeloranFPSRuntime
