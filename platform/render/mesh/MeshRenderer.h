#pragma once
// Draws the mesh of the MeshFilter on the same object with the object's transform, one material per sub-mesh.

#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    /// The MeshFilter's mesh, or null when there is no filter or it holds none.
    const Mesh* GetMesh() const;
    /// The mesh's bounds in world space; an empty box at the object's position without a mesh.
    Bounds GetBounds() const override;

    /// Registers MeshRenderer for files; called by RegisterRenderTypes.
    static void RegisterType();
};

} // namespace engine
