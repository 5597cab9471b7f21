#pragma once
// Registration of the navigation facility's types with the type registry.

namespace engine {

/// Registers NavMeshBuildSettings, NavMeshAgent, NavMeshSource and NavigationStatic, so scene files can name
/// them, after the core's types (their bases). Safe to call more than once.
void RegisterNavigationTypes();

} // namespace engine
