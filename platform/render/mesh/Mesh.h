#pragma once
// Triangle meshes: vertex positions with optional normals, texture coordinates and colours, and one triangle list per
// sub-mesh (each sub-mesh draws with the renderer's material of the same index).
//
// Front faces wind clockwise as seen from outside (see Matrix4x4.h), so a face normal is
// Normalized(Cross(b - a, c - a)). Meshes are shared through std::shared_ptr<Mesh>; a change to a shared mesh shows on
// every renderer that uses it.

#include "platform/core/TypeRegistry.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The built-in shapes. Sizes: Cube 1 x 1 x 1, Sphere radius 0.5, Capsule height 2 and radius 0.5 along Y, Cylinder
/// height 2 and radius 0.5 along Y, Plane 10 x 10 on XZ facing +Y, Quad 1 x 1 on XY facing -Z. All are centred on
/// the origin.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

/// "Cube", "Sphere", ... : the name a primitive mesh carries and files use.
std::string_view PrimitiveTypeName(PrimitiveType type);
/// The primitive with that name, or nullopt.
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name);

/// Up to four bones that move one vertex of a skinned mesh: indices into the mesh's bind poses (and the skinned
/// renderer's bones) and their weights, which sum to 1. Unused slots have weight 0.
struct BoneWeight {
    int boneIndex[4] = {0, 0, 0, 0};
    float weight[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

class Mesh {
public:
    /// Shown in messages and written to files; primitives are named after their type.
    std::string name;

    /// An empty mesh with one (empty) sub-mesh.
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    /// Number of vertices.
    int GetVertexCount() const { return static_cast<int>(vertices_.size()); }
    /// Vertex positions in the mesh's own space, metres.
    const std::vector<Vector3>& GetVertices() const { return vertices_; }
    /// Replaces the positions and recalculates the bounds. Refused (error, false) when a triangle refers to a vertex
    /// past the new count. Normals, texture coordinates and colours whose count no longer matches are dropped.
    bool SetVertices(std::vector<Vector3> vertices);

    /// Unit normals, one per vertex, or empty.
    const std::vector<Vector3>& GetNormals() const { return normals_; }
    /// Replaces the normals: empty, or one per vertex (else refused with an error, false).
    bool SetNormals(std::vector<Vector3> normals);
    /// Texture coordinates, one per vertex, or empty. (0, 0) is the bottom-left of a texture.
    const std::vector<Vector2>& GetUVs() const { return uv_; }
    /// Replaces the texture coordinates: empty, or one per vertex (else refused with an error, false).
    bool SetUVs(std::vector<Vector2> uv);
    /// Vertex colours, one per vertex, or empty (the window layer then uses white).
    const std::vector<Color>& GetColors() const { return colors_; }
    /// Replaces the colours: empty, or one per vertex (else refused with an error, false).
    bool SetColors(std::vector<Color> colors);

    /// Skinning weights, one per vertex, or empty (a mesh that no skeleton moves).
    const std::vector<BoneWeight>& GetBoneWeights() const { return boneWeights_; }
    /// Replaces the skinning weights: empty, or one per vertex with indices 0..kMaxBones-1 and weights of 0 or more
    /// (else refused with an error naming the first bad vertex, false).
    bool SetBoneWeights(std::vector<BoneWeight> weights);
    /// Per bone, the inverse of its mesh-space pose when the mesh was bound to it (mesh space to bone space).
    const std::vector<Matrix4x4>& GetBindposes() const { return bindposes_; }
    /// Replaces the bind poses (at most kMaxBones; more are refused with an error, false).
    bool SetBindposes(std::vector<Matrix4x4> bindposes);
    /// The most bones one skinned mesh may have (what the window layer's bone palette holds).
    static constexpr int kMaxBones = 64;

    /// Number of sub-meshes (at least 1).
    int GetSubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    /// Sets the number of sub-meshes (>= 1): new ones are empty, dropped ones lose their triangles. Refused (error,
    /// false) for counts below 1.
    bool SetSubMeshCount(int count);
    /// The vertex indices of one sub-mesh, three per triangle; empty for an index out of range.
    const std::vector<int>& GetTriangles(int subMesh = 0) const;
    /// Every sub-mesh's triangles, in sub-mesh order.
    std::vector<int> GetAllTriangles() const;
    /// Replaces one sub-mesh's triangles and recalculates the bounds. Refused (error naming the first bad value,
    /// false) unless the count is a multiple of 3, every index is a vertex, and the sub-mesh exists.
    bool SetTriangles(std::vector<int> triangles, int subMesh = 0);

    /// Axis-aligned box around every vertex, in the mesh's own space.
    const Bounds& GetBounds() const { return bounds_; }
    /// Rebuilds the bounds from the vertices (an empty mesh gets the empty box at the origin).
    void RecalculateBounds();
    /// Rebuilds smooth normals: each vertex gets the area-weighted average of the faces that use it. Vertices that no
    /// triangle uses get +Y.
    void RecalculateNormals();
    /// Removes every vertex, attribute and triangle; one empty sub-mesh is left.
    void Clear();

    /// Changes with every edit, so the window layer knows when to upload the mesh again.
    std::uint64_t GetVersion() const { return version_; }

    /// A new mesh of the given shape, named after it.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    /// One mesh per shape shared by the whole process (what primitive objects and files use). Editing it changes
    /// every object that uses it.
    static std::shared_ptr<Mesh> GetSharedPrimitive(PrimitiveType type);

    /// Turns a name from a file into a mesh (the model reader's "file#mesh" names).
    using Loader = std::function<std::shared_ptr<Mesh>(const std::string& name)>;
    /// Installs the current engine's loader; an empty function removes it.
    static void SetLoader(Loader loader);
    /// The shared primitive for a primitive's name, else what the loader makes of the name; nullptr (with an error
    /// naming the mesh) when neither knows it.
    static std::shared_ptr<Mesh> Load(const std::string& name);

private:
    bool CheckCount(std::size_t count, const char* field) const;
    void Touch() { ++version_; }

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    std::vector<std::vector<int>> subMeshes_{1};
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

/// Meshes in files: the mesh's name (a primitive's name, or one the mesh loader knows), or null. Copies share it.
template <> struct FieldCodec<std::shared_ptr<Mesh>> {
    static Json Write(const std::shared_ptr<Mesh>& v, WriteContext& ctx);
    static void Read(std::shared_ptr<Mesh>& v, const Json& j, ReadContext& ctx);
    static void Copy(std::shared_ptr<Mesh>& to, const std::shared_ptr<Mesh>& from) { to = from; }
};

} // namespace engine
