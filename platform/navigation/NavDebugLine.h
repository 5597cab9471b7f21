#pragma once
// Line segments that show the navigation state, for the window layer to draw (it picks colours by kind).

#include "platform/math/Vector3.h"

namespace engine {

enum class NavDebugLineKind {
    MeshEdge,     ///< an edge between two walkable polygons
    MeshBoundary, ///< an edge of the walkable surface: a wall, a ledge or the end of the level
    AgentPath,    ///< one leg of an agent's path, from its position through its corners to its destination
};

/// One segment in world space, metres.
struct NavDebugLine {
    Vector3 from;
    Vector3 to;
    NavDebugLineKind kind = NavDebugLineKind::MeshEdge;
};

} // namespace engine
