#pragma once
// Line segments that show the navigation state; NavigationWorld hands them to the window coloured by kind.

#include "platform/math/Color.h"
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

/// The wireframe colour of a kind of line: pale blue edges, deep blue boundaries, orange paths.
constexpr Color NavDebugColor(NavDebugLineKind kind) {
    switch (kind) {
    case NavDebugLineKind::MeshEdge:
        return {0.35f, 0.65f, 1.0f, 0.5f};
    case NavDebugLineKind::MeshBoundary:
        return {0.15f, 0.35f, 1.0f, 1.0f};
    case NavDebugLineKind::AgentPath:
        return {1.0f, 0.55f, 0.1f, 1.0f};
    }
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

} // namespace engine
