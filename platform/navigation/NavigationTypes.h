#pragma once
// Registration of the navigation facility's types with the type registry.

namespace engine {

/// Registers NavMeshBuildSettings, NavMeshAgent, NavMeshSource and NavigationStatic, so scene files can name
/// them. Safe to call more than once; call it after RegisterPlatformTypes.
void RegisterNavigationTypes();

} // namespace engine
