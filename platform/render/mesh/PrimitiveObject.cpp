/*
 * Assembles a drawable object whose mesh comes from Mesh::GetSharedPrimitive, while the material
 * is allocated on each call, so changing it affects this object alone.
 */
#include "platform/render/mesh/PrimitiveObject.h"

#include "platform/core/GameObject.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"

namespace engine {

GameObject* CreatePrimitiveObject(PrimitiveType type) {
    GameObject* go = GameObject::Create(std::string(PrimitiveTypeName(type)));
    go->AddComponent<MeshFilter>()->sharedMesh = Mesh::GetSharedPrimitive(type);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Standard"));
    return go;
}

} // namespace engine
