/*
 * Looks up the mesh through the object's MeshFilter on every call and keeps no copy, so adding or
 * removing a filter, or giving it another mesh, shows in the next GetMesh or GetBounds.
 */
#include "platform/render/mesh/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/mesh/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::GetMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::GetBounds() const {
    const Transform& t = GetTransform();
    if (const Mesh* mesh = GetMesh()) return TransformBounds(mesh->GetBounds(), t.GetLocalToWorldMatrix());
    Bounds b;
    b.center = t.GetPosition();
    return b;
}

void MeshRenderer::RegisterType() {
    TESS_REGISTER_TYPE(MeshRenderer, Renderer, engine);
}

} // namespace engine
