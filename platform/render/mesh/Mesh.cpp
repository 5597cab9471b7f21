/*
 * Stores mesh data behind setters that check their input before replacing anything, so a refused
 * call leaves the mesh as it was. Two rules hold between calls: a triangle index names an existing
 * vertex, and normals, texture coordinates, colours and bone weights are empty or one per vertex.
 * A mesh is therefore filled with vertices first, then triangles and attributes. Edits end in
 * Touch, directly or through RecalculateBounds, which raises the version. Names resolve to
 * process-wide primitives first, then through the engine's own loader.
 */
#include "platform/render/mesh/Mesh.h"

#include "platform/core/EngineContext.h"
#include "platform/log/Log.h"

#include <array>
#include <mutex>

namespace engine {

namespace {

// Serves lookups in both directions, and its length also sizes the cache in GetSharedPrimitive, so
// a new PrimitiveType needs a row here.
constexpr std::array<std::pair<PrimitiveType, std::string_view>, 6> kPrimitiveNames{{
    {PrimitiveType::Sphere, "Sphere"},
    {PrimitiveType::Capsule, "Capsule"},
    {PrimitiveType::Cylinder, "Cylinder"},
    {PrimitiveType::Cube, "Cube"},
    {PrimitiveType::Plane, "Plane"},
    {PrimitiveType::Quad, "Quad"},
}};

PerEngine<Mesh::Loader> loader; // each engine installs its own

Mesh::Loader& LoaderSlot() {
    return loader.Get();
}

std::string Label(const Mesh& mesh) {
    return mesh.name.empty() ? std::string("(unnamed)") : mesh.name;
}

} // namespace

std::string_view PrimitiveTypeName(PrimitiveType type) {
    for (const auto& [t, n] : kPrimitiveNames)
        if (t == type) return n;
    return "Unknown";
}

std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name) {
    // The match is exact and case-sensitive: "Cube" is found, "cube" is not.
    for (const auto& [t, n] : kPrimitiveNames)
        if (n == name) return t;
    return std::nullopt;
}

bool Mesh::CheckCount(std::size_t count, const char* field) const {
    // Zero entries is how an attribute is removed. With 4 vertices, 0 or 4 entries pass and 3 are
    // refused.
    if (count == 0 || count == vertices_.size()) return true;
    Log::Error("Mesh '{0}': {1} has {2} entries but the mesh has {3} vertices; it must have none or one per vertex.",
               Label(*this), field, count, vertices_.size());
    return false;
}

bool Mesh::SetVertices(std::vector<Vector3> vertices) {
    // Checked against the new count before anything changes. If a triangle uses vertex 3, a list
    // of 3 positions is refused (3 >= 3); shrinking a mesh means replacing its triangles first.
    for (std::size_t s = 0; s < subMeshes_.size(); ++s)
        for (int index : subMeshes_[s])
            if (index >= static_cast<int>(vertices.size())) {
                Log::Error("Mesh '{0}': vertices has {1} entries but sub-mesh {2} uses vertex {3}; set the triangles "
                           "first.",
                           Label(*this), vertices.size(), s, index);
                return false;
            }
    const bool sameCount = vertices.size() == vertices_.size();
    vertices_ = std::move(vertices);
    if (!sameCount) {
        // Attributes of the old length would break the one-per-vertex rule, so they go, bone
        // weights included. Bind poses are per bone and stay.
        if (normals_.size() != vertices_.size()) normals_.clear();
        if (uv_.size() != vertices_.size()) uv_.clear();
        if (colors_.size() != vertices_.size()) colors_.clear();
        if (boneWeights_.size() != vertices_.size()) boneWeights_.clear();
    }
    RecalculateBounds();
    return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!CheckCount(normals.size(), "normals")) return false;
    normals_ = std::move(normals);
    Touch();
    return true;
}

bool Mesh::SetUVs(std::vector<Vector2> uv) {
    if (!CheckCount(uv.size(), "uv")) return false;
    uv_ = std::move(uv);
    Touch();
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
    if (!CheckCount(colors.size(), "colors")) return false;
    colors_ = std::move(colors);
    Touch();
    return true;
}

bool Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    if (!CheckCount(weights.size(), "boneWeights")) return false;
    // The negated comparison also refuses a NaN weight, which a plain "< 0" would let through.
    // Indices are held against kMaxBones, not the present bind poses, so weights and bind poses
    // can be set in either order.
    for (std::size_t v = 0; v < weights.size(); ++v)
        for (int k = 0; k < 4; ++k)
            if (weights[v].boneIndex[k] < 0 || weights[v].boneIndex[k] >= kMaxBones ||
                !(weights[v].weight[k] >= 0.0f)) {
                Log::Error("Mesh '{0}': boneWeights[{1}] has bone {2} with weight {3}; bones run 0..{4} and weights "
                           "are 0 or more.",
                           Label(*this), v, weights[v].boneIndex[k], weights[v].weight[k], kMaxBones - 1);
                return false;
            }
    boneWeights_ = std::move(weights);
    Touch();
    return true;
}

bool Mesh::SetBindposes(std::vector<Matrix4x4> bindposes) {
    if (bindposes.size() > static_cast<std::size_t>(kMaxBones)) {
        Log::Error("Mesh '{0}': {1} bind poses, at most {2} bones are drawn.", Label(*this), bindposes.size(),
                   kMaxBones);
        return false;
    }
    bindposes_ = std::move(bindposes);
    Touch();
    return true;
}

bool Mesh::SetSubMeshCount(int count) {
    if (count < 1) {
        Log::Error("Mesh '{0}': subMeshCount {1} is below 1.", Label(*this), count);
        return false;
    }
    subMeshes_.resize(static_cast<std::size_t>(count));
    Touch();
    return true;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    // The method returns a reference, so a bad index needs an empty list that outlives the call.
    static const std::vector<int> none;
    if (subMesh < 0 || subMesh >= GetSubMeshCount()) return none;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

std::vector<int> Mesh::GetAllTriangles() const {
    std::vector<int> all;
    // Indices need no offset because the sub-meshes share one vertex array: {0, 1, 2} and {2, 1,
    // 3} give {0, 1, 2, 2, 1, 3}.
    for (const auto& s : subMeshes_)
        all.insert(all.end(), s.begin(), s.end());
    return all;
}

bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= GetSubMeshCount()) {
        Log::Error("Mesh '{0}': sub-mesh {1} does not exist (the mesh has {2}).", Label(*this), subMesh,
                   GetSubMeshCount());
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '{0}': triangles has {1} indices, which is not a multiple of 3.", Label(*this),
                   triangles.size());
        return false;
    }
    // Uses the current vertices, so SetVertices has to come first. RecalculateNormals indexes
    // without a range check on the strength of this test and the one in SetVertices.
    for (std::size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || triangles[i] >= GetVertexCount()) {
            Log::Error("Mesh '{0}': triangles[{1}] = {2} is outside the vertices 0..{3}.", Label(*this), i,
                       triangles[i], GetVertexCount() - 1);
            return false;
        }
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
    // The box depends on the vertices alone; this call also raises the version for the new
    // triangles.
    RecalculateBounds();
    return true;
}

void Mesh::RecalculateBounds() {
    Bounds b;
    if (!vertices_.empty()) {
        // Starts from a real vertex, not the origin: for x values 2 and 5 the box spans 2..5,
        // where starting at zero would stretch it to 0..5.
        Vector3 lo = vertices_.front();
        Vector3 hi = vertices_.front();
        for (const Vector3& v : vertices_) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        b.SetMinMax(lo, hi);
    }
    bounds_ = b;
    Touch();
}

void Mesh::RecalculateNormals() {
    // Sums run across the sub-meshes, so a vertex shared by two of them is shaded smoothly; a hard
    // edge needs separate vertices at the same position.
    std::vector<Vector3> sum(vertices_.size(), Vector3::Zero());
    for (const auto& tris : subMeshes_)
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const auto a = static_cast<std::size_t>(tris[i]);
            const auto b = static_cast<std::size_t>(tris[i + 1]);
            const auto c = static_cast<std::size_t>(tris[i + 2]);
            // The unnormalised cross product is twice the triangle's area along its normal: area weighting for free.
            const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // For a = (0, 0, 0), b = (0, 0, 1), c = (1, 0, 0) this adds (0, 1, 0): length 1 for an
            // area of 0.5.
            sum[a] += n;
            sum[b] += n;
            sum[c] += n;
        }
    for (Vector3& n : sum) {
        n = n.Normalized();
        // Also covers vertices whose face normals cancel out, not just unused ones.
        if (n == Vector3::Zero()) n = Vector3::Up();
    }
    normals_ = std::move(sum);
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    boneWeights_.clear();
    bindposes_.clear();
    // Keeps the minimum of one sub-mesh, so SetTriangles with its default index works straight
    // after a Clear.
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
    Touch();
}

std::shared_ptr<Mesh> Mesh::GetSharedPrimitive(PrimitiveType type) {
    static std::mutex mutex;
    static std::array<std::shared_ptr<Mesh>, kPrimitiveNames.size()> cache;
    // Held while the shape is built, so concurrent first calls get the same mesh. CreatePrimitive
    // must not call back into this method, as the mutex is not recursive.
    const std::lock_guard lock(mutex);
    auto& slot = cache[static_cast<std::size_t>(type)];
    if (!slot) slot = CreatePrimitive(type);
    return slot;
}

void Mesh::SetLoader(Loader loader) {
    LoaderSlot() = std::move(loader);
}

namespace {
std::shared_ptr<Mesh> TryLoad(const std::string& name) {
    // Primitive names win, so a loader cannot replace "Cube".
    if (const auto type = ParsePrimitiveType(name)) return Mesh::GetSharedPrimitive(*type);
    if (const Mesh::Loader& loader = LoaderSlot())
        if (auto mesh = loader(name)) {
            // The name is what Write stores, so a mesh left unnamed by the loader takes the one it
            // was requested by. Nothing is cached here: whether two loads share a mesh is up to
            // the loader.
            if (mesh->name.empty()) mesh->name = name;
            return mesh;
        }
    return nullptr;
}
} // namespace

std::shared_ptr<Mesh> Mesh::Load(const std::string& name) {
    if (auto mesh = TryLoad(name)) return mesh;
    Log::Error("Mesh '{0}' is neither a primitive nor known to the mesh loader.", name);
    return nullptr;
}

Json FieldCodec<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& v, WriteContext& ctx) {
    if (!v) return nullptr;
    // Just the name goes into the file; edits made to the mesh in code are not saved with it.
    if (v->name.empty()) ctx.Error("the mesh has no name, so a file cannot refer to it");
    return v->name;
}

void FieldCodec<std::shared_ptr<Mesh>>::Read(std::shared_ptr<Mesh>& v, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) return detail::ExpectedError(ctx, "a mesh name or null", j);
    const std::string name = j.get<std::string>();
    // A name that resolves to nothing is reported and leaves v as it was.
    if (auto mesh = TryLoad(name)) {
        v = std::move(mesh);
        return;
    }
    ctx.Error("mesh '" + name + "' is neither a primitive nor known to the mesh loader");
}

} // namespace engine
