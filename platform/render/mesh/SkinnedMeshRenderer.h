#pragma once
// Draws a mesh deformed by a skeleton: each vertex follows up to four bones (Mesh::GetBoneWeights) from where the mesh
// was bound to them (Mesh::GetBindposes) to where their transforms are now. Bones are ordinary transforms, so whatever
// moves them (an animator, ragdoll bodies, game code) moves the skin.
//
// The window layer skins on the GPU from GetBoneMatrices; headless code and tests read the same deformation on the
// CPU (GetSkinnedVertices, BakeMesh). A bone that is missing (null or destroyed) holds its vertices in the bind pose
// relative to this renderer's object. The bounds follow the pose: each bone's share of the mesh, as a box in bone
// space, is carried along with the bone.

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    /// The skinned mesh (with bone weights and bind poses); shared. May be null (nothing is drawn).
    std::shared_ptr<Mesh> sharedMesh;
    /// The transform of each bone, in the order the mesh's bone indices and bind poses use.
    std::vector<Handle<Transform>> bones;
    /// The top of the skeleton (informational for game code, e.g. where a ragdoll starts); may be null.
    Handle<Transform> rootBone;

    /// The mesh, or null.
    const Mesh* GetMesh() const { return sharedMesh.get(); }
    /// Per bone of the mesh: bone's local-to-world times its bind pose, so a mesh-space point maps to its world
    /// position under that bone alone. A missing bone gives this object's local-to-world matrix.
    std::vector<Matrix4x4> GetBoneMatrices() const;
    /// World positions of every vertex in the current pose (the mesh's own positions transformed by the object when
    /// it has no weights).
    std::vector<Vector3> GetSkinnedVertices() const;
    /// Writes the posed mesh into `out` in this object's local space: positions, normals, uv, colours and triangles
    /// (no weights), e.g. for a collider or an outline of the pose.
    void BakeMesh(Mesh& out) const;
    /// World box around the posed mesh (each bone's box carried by the bone; the object's position when empty).
    Bounds GetBounds() const override;

    /// Registers SkinnedMeshRenderer for files; called by RegisterRenderTypes.
    static void RegisterType();

private:
    /// Per bone, the box (in bone space) of the vertices it moves; rebuilt when the mesh changes.
    const std::vector<Bounds>& BoneBoxes() const;

    mutable std::vector<Bounds> boneBoxes_;
    mutable std::vector<bool> boneUsed_;
    mutable const Mesh* boxesOf_ = nullptr;
    mutable std::uint64_t boxesVersion_ = 0;
};

} // namespace engine
