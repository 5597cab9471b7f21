#pragma once
// A model read from a glTF 2.0 file: its node hierarchy, meshes (primitives as sub-meshes, with their materials),
// skins and animation clips, in the engine's frame (left-handed: the file's X is mirrored, so a model facing +Z keeps
// facing +Z and its right side is +X). Immutable once read and shared by everything that shows it; Instantiate builds
// the hierarchy as objects.

#include "platform/animation/AnimationClip.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/material/Material.h"
#include "platform/render/mesh/Mesh.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

/// One node of the hierarchy.
struct ModelNode {
    /// Unique among its siblings' names is not required; "Node<index>" when the file gives none.
    std::string name;
    /// Index of the parent node, -1 for a root.
    int parent = -1;
    std::vector<int> children;
    /// Local pose relative to the parent, metres.
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::One();
    /// Index into Model::meshes, or -1.
    int mesh = -1;
    /// Index into Model::skins, or -1 (a skinned node has a mesh too).
    int skin = -1;
};

/// A mesh with the material of each sub-mesh.
struct ModelMesh {
    std::shared_ptr<Mesh> mesh;
    /// Per sub-mesh, an index into Model::materials or -1 (the default material).
    std::vector<int> materials;
};

/// A skeleton: the nodes that are its bones, in the order of the skinned meshes' bone indices.
struct ModelSkin {
    std::string name;
    std::vector<int> joints;
    /// The top of the skeleton (the file's, else the joints' common root), -1 when unknown.
    int skeleton = -1;
};

class Model {
public:
    /// The file it was read from, as named in messages.
    std::string source;
    std::vector<ModelNode> nodes;
    /// The nodes of the shown scene without parents, in file order.
    std::vector<int> roots;
    /// Per file mesh; a mesh used with two skins appears once per skin.
    std::vector<ModelMesh> meshes;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<ModelSkin> skins;
    /// Track paths are node names from a root ("Hips/Spine"), as below an object the model is instantiated under.
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    /// The names from a root down to `node`, "/"-separated; "" for an index out of range.
    std::string PathOf(int node) const;
    /// The clip of that name, or null.
    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
    /// The mesh of that name (the file's mesh name, or "Mesh<index>"), or null.
    std::shared_ptr<Mesh> FindMesh(std::string_view name) const;

    /// Builds the roots and everything below them as objects under `parent` (local poses as in the file): a
    /// MeshFilter and MeshRenderer on mesh nodes, a SkinnedMeshRenderer on skinned ones (bones are the joints'
    /// objects). Meshes and materials are shared with the model. Returns the root objects.
    std::vector<GameObject*> Instantiate(Transform& parent) const;
};

} // namespace engine
