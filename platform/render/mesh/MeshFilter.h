#pragma once
// Holds the mesh a MeshRenderer on the same object draws.

#include "platform/core/Component.h"
#include "platform/render/mesh/Mesh.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
public:
    /// The mesh; shared with whatever else holds the pointer. May be null (nothing is drawn).
    std::shared_ptr<Mesh> sharedMesh;

    /// Registers MeshFilter for files; called by RegisterRenderTypes.
    static void RegisterType();
};

} // namespace engine
