#pragma once
// Gathers the level geometry of the running scene for a navigation build: the shapes of the enabled colliders on
// active objects that carry NavigationStatic, in world space.

#include "platform/navigation/NavMeshGeometry.h"

namespace engine {

class Engine;

/// Box, sphere, capsule, mesh and terrain colliders become triangles; triggers are left out (nothing stands on
/// them). Objects of templates and objects being destroyed are skipped.
NavMeshGeometry CollectSceneGeometry(const Engine& engine);

} // namespace engine
