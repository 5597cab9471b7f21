/*
 * Looks up a model's parts by name and turns its node array into live objects. Instantiate makes
 * two passes: the first walks down from the roots and creates a posed object for each node it
 * reaches, the second adds the renderers, since a skinned one refers to objects anywhere in the
 * hierarchy. Nodes, meshes, skins and materials are linked by index, which must lie within the
 * model's arrays or be -1 where none is allowed.
 */
#include "platform/model/Model.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/mesh/SkinnedMeshRenderer.h"

namespace engine {

std::string Model::PathOf(int node) const {
    if (node < 0 || static_cast<std::size_t>(node) >= nodes.size()) return {};
    std::string path = nodes[static_cast<std::size_t>(node)].name;
    // Climbs by parent index until -1, putting each name in front: starting at Spine, the parent
    // Hips gives "Hips/Spine".
    for (int p = nodes[static_cast<std::size_t>(node)].parent; p >= 0; p = nodes[static_cast<std::size_t>(p)].parent)
        path = nodes[static_cast<std::size_t>(p)].name + "/" + path;
    return path;
}

std::shared_ptr<const AnimationClip> Model::FindClip(std::string_view name) const {
    // When names repeat, the earliest clip wins.
    for (const auto& clip : clips)
        if (clip->name == name) return clip;
    return nullptr;
}

std::shared_ptr<Mesh> Model::FindMesh(std::string_view name) const {
    for (const ModelMesh& m : meshes) {
        const std::string& full = m.mesh->name; // "<file>#<mesh name>"
        const std::size_t hash = full.rfind('#');
        // Compares what follows the last '#', or the whole name when there is none.
        if (std::string_view(full).substr(hash == std::string::npos ? 0 : hash + 1) == name) return m.mesh;
    }
    return nullptr;
}

std::vector<GameObject*> Model::Instantiate(Transform& parent) const {
    // Parallel to nodes. An entry stays null when no root leads to that node, and the renderer
    // pass tests for this.
    std::vector<GameObject*> made(nodes.size(), nullptr);
    // Takes itself as an argument because a lambda has no name to recurse by.
    const auto build = [&](const auto& self, int index, Transform& under) -> void {
        const ModelNode& node = nodes[static_cast<std::size_t>(index)];
        GameObject* go = GameObject::Create(node.name);
        go->SetLayer(under.GetGameObject().GetLayer()); // a camera that sees the instance sees all of it
        Transform& t = go->GetTransform();
        t.SetParent(&under, false);
        t.SetLocalPosition(node.position);
        t.SetLocalRotation(node.rotation);
        t.SetLocalScale(node.scale);
        made[static_cast<std::size_t>(index)] = go;
        for (int child : node.children)
            self(self, child, t);
    };
    std::vector<GameObject*> roots;
    for (int r : this->roots) {
        build(build, r, parent);
        roots.push_back(made[static_cast<std::size_t>(r)]);
    }
    // Renderers once every object exists, so skinned ones can name their bones.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ModelNode& node = nodes[i];
        if (!made[i] || node.mesh < 0) continue;
        const ModelMesh& mesh = meshes[static_cast<std::size_t>(node.mesh)];
        // Slot i belongs to sub-mesh i, so index -1 adds a null entry instead of being skipped.
        std::vector<std::shared_ptr<Material>> slots;
        for (int m : mesh.materials)
            slots.push_back(m >= 0 ? materials[static_cast<std::size_t>(m)] : nullptr);
        if (node.skin >= 0) {
            const ModelSkin& skin = skins[static_cast<std::size_t>(node.skin)];
            auto* r = made[i]->AddComponent<SkinnedMeshRenderer>();
            r->sharedMesh = mesh.mesh;
            r->sharedMaterials = std::move(slots);
            // A joint without an object still adds an empty entry, keeping later bones in step
            // with the mesh's bone indices.
            for (int j : skin.joints)
                r->bones.emplace_back(
                    made[static_cast<std::size_t>(j)] ? &made[static_cast<std::size_t>(j)]->GetTransform() : nullptr);
            if (skin.skeleton >= 0 && made[static_cast<std::size_t>(skin.skeleton)])
                r->rootBone = Handle<Transform>(&made[static_cast<std::size_t>(skin.skeleton)]->GetTransform());
        } else {
            made[i]->AddComponent<MeshFilter>()->sharedMesh = mesh.mesh;
            made[i]->AddComponent<MeshRenderer>()->sharedMaterials = std::move(slots);
        }
    }
    return roots;
}

} // namespace engine
