/*
 * Poses a mesh on the CPU and bounds it. GetBoneMatrices builds one mesh-to-world matrix per bind
 * pose, GetSkinnedVertices blends them by vertex weight, and BakeMesh brings that world-space
 * result back into the object's space. GetBounds avoids skinning: BoneBoxes caches a box per bone
 * in bone space, and only those boxes are moved with the pose. The cache is mutable state filled
 * from const methods, so asking for bounds may rewrite it.
 */
#include "platform/render/mesh/SkinnedMeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

namespace {

/// The weighted sum of the bone matrices of one vertex, applied to `p` as a point (w = 1) or a direction (w = 0). A
/// vertex without weight follows bone 0, as the window layer's shader does.
Vector3 Skin(const BoneWeight& w, const std::vector<Matrix4x4>& palette, const Vector3& p, bool point) {
    Vector3 sum;
    float total = 0.0f;
    for (int k = 0; k < 4; ++k) {
        const float weight = w.weight[k];
        const auto bone = static_cast<std::size_t>(w.boneIndex[k]);
        // A skipped influence adds nothing to the total either, so the remaining ones are
        // rescaled.
        if (weight <= 0.0f || bone >= palette.size()) continue;
        sum += (point ? palette[bone].MultiplyPoint3x4(p) : palette[bone].MultiplyVector(p)) * weight;
        total += weight;
    }
    // Weights need not add up to 1: with 0.5 and 0.25 the total is 0.75, so the bones count for
    // two thirds and one third.
    if (total > 0.0f) return sum / total;
    if (palette.empty()) return p;
    return point ? palette[0].MultiplyPoint3x4(p) : palette[0].MultiplyVector(p);
}

} // namespace

std::vector<Matrix4x4> SkinnedMeshRenderer::GetBoneMatrices() const {
    const Mesh* mesh = GetMesh();
    if (!mesh) return {};
    const Matrix4x4& self = GetTransform().GetLocalToWorldMatrix();
    const auto& bindposes = mesh->GetBindposes();
    // Sized by bind poses, not by bones: with three bind poses and two bones, entry 2 keeps the
    // object's own matrix, and surplus bones are ignored.
    std::vector<Matrix4x4> palette(bindposes.size(), self);
    for (std::size_t i = 0; i < bindposes.size() && i < bones.size(); ++i)
        if (const Transform* bone = bones[i].Get()) palette[i] = bone->GetLocalToWorldMatrix() * bindposes[i];
    return palette;
}

std::vector<Vector3> SkinnedMeshRenderer::GetSkinnedVertices() const {
    const Mesh* mesh = GetMesh();
    if (!mesh) return {};
    const auto& vertices = mesh->GetVertices();
    const auto& weights = mesh->GetBoneWeights();
    std::vector<Vector3> out(vertices.size());
    if (weights.empty()) {
        const Matrix4x4& self = GetTransform().GetLocalToWorldMatrix();
        for (std::size_t i = 0; i < vertices.size(); ++i)
            out[i] = self.MultiplyPoint3x4(vertices[i]);
        return out;
    }
    // From here the weights are indexed by vertex, so a non-empty list needs an entry for every
    // vertex.
    const std::vector<Matrix4x4> palette = GetBoneMatrices();
    for (std::size_t i = 0; i < vertices.size(); ++i)
        out[i] = Skin(weights[i], palette, vertices[i], true);
    return out;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    // Clearing comes first so that a missing mesh leaves the output empty; the output must
    // therefore not be this renderer's own mesh.
    out.Clear();
    const Mesh* mesh = GetMesh();
    if (!mesh) return;
    const Matrix4x4 toLocal = GetTransform().GetWorldToLocalMatrix();
    std::vector<Vector3> positions = GetSkinnedVertices();
    for (Vector3& p : positions)
        p = toLocal.MultiplyPoint3x4(p);
    std::vector<Vector3> normals = mesh->GetNormals();
    const auto& weights = mesh->GetBoneWeights();
    // Without weights the normals are copied as they are, because going to world space and back
    // would cancel out.
    if (!weights.empty() && !normals.empty()) {
        const std::vector<Matrix4x4> palette = GetBoneMatrices();
        for (std::size_t i = 0; i < normals.size(); ++i)
            normals[i] = toLocal.MultiplyVector(Skin(weights[i], palette, normals[i], false)).Normalized();
    }
    out.SetVertices(std::move(positions));
    out.SetNormals(std::move(normals));
    out.SetUVs(mesh->GetUVs());
    out.SetColors(mesh->GetColors());
    out.SetSubMeshCount(mesh->GetSubMeshCount());
    for (int s = 0; s < mesh->GetSubMeshCount(); ++s)
        out.SetTriangles(mesh->GetTriangles(s), s);
}

const std::vector<Bounds>& SkinnedMeshRenderer::BoneBoxes() const {
    const Mesh* mesh = GetMesh();
    // Both the pointer and the version must match, so a changed version rebuilds the boxes even
    // for the same mesh. A null mesh never matches and leaves both lists empty.
    if (mesh == boxesOf_ && mesh && mesh->GetVersion() == boxesVersion_) return boneBoxes_;
    boxesOf_ = mesh;
    boxesVersion_ = mesh ? mesh->GetVersion() : 0;
    boneBoxes_.clear();
    boneUsed_.clear();
    if (!mesh) return boneBoxes_;
    const auto& bindposes = mesh->GetBindposes();
    boneBoxes_.assign(bindposes.size(), Bounds{});
    boneUsed_.assign(bindposes.size(), false);
    const auto& vertices = mesh->GetVertices();
    const auto& weights = mesh->GetBoneWeights();
    for (std::size_t v = 0; v < weights.size(); ++v)
        for (int k = 0; k < 4; ++k) {
            const auto bone = static_cast<std::size_t>(weights[v].boneIndex[k]);
            if (weights[v].weight[k] <= 0.0f || bone >= bindposes.size()) continue;
            // The bind pose takes the vertex into bone space, where its place does not depend on
            // the pose; multiplying by the bone's current matrix later gives the same point as the
            // skinning palette.
            const Vector3 p = bindposes[bone].MultiplyPoint3x4(vertices[v]);
            // The first vertex starts the box, since growing a default one could take in a point
            // where no vertex lies.
            if (!boneUsed_[bone])
                boneBoxes_[bone] = Bounds(p, Vector3::Zero());
            else
                boneBoxes_[bone].Encapsulate(p);
            boneUsed_[bone] = true;
        }
    return boneBoxes_;
}

Bounds SkinnedMeshRenderer::GetBounds() const {
    const Mesh* mesh = GetMesh();
    const Transform& t = GetTransform();
    if (!mesh || mesh->GetVertexCount() == 0) return Bounds(t.GetPosition(), Vector3::Zero());
    if (mesh->GetBoneWeights().empty()) return TransformBounds(mesh->GetBounds(), t.GetLocalToWorldMatrix());
    // This call must come before boneUsed_ is read, as it refreshes both lists together and keeps
    // them the same length.
    const std::vector<Bounds>& boxes = BoneBoxes();
    const auto& bindposes = mesh->GetBindposes();
    const Matrix4x4& self = t.GetLocalToWorldMatrix();
    bool any = false;
    Bounds out;
    // A weighted vertex is an average of the places its bones would each put it, so it stays
    // inside the box around all their boxes. The result can be larger than the exact posed bounds.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!boneUsed_[i]) continue;
        const Transform* bone = i < bones.size() ? bones[i].Get() : nullptr;
        // A bone box is in bone space; without the bone the vertices stay bound, i.e. self * inverse(bindpose).
        const Matrix4x4 m = bone ? bone->GetLocalToWorldMatrix() : self * bindposes[i].Inverse();
        const Bounds b = TransformBounds(boxes[i], m);
        if (any)
            out.Encapsulate(b);
        else
            out = b;
        any = true;
    }
    return any ? out : Bounds(t.GetPosition(), Vector3::Zero());
}

// The box cache is not registered; it is rebuilt from the mesh when bounds are next needed.
void SkinnedMeshRenderer::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SkinnedMeshRenderer, Renderer, engine);
    TESS_FIELD(t, sharedMesh);
    TESS_FIELD(t, bones);
    TESS_FIELD(t, rootBone);
}

} // namespace engine
