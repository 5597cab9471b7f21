#pragma once
// The triangles a navigation mesh is built from, in world space (metres), with an area id per triangle.
//
// Winding: a triangle's walkable side is the one from which its corners a, b, c run clockwise, so that
// Cross(b - a, c - a) points out of that side (up for a floor). The shape helpers below wind every face outward.

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Area ids of triangles: 0 blocks agents without being walkable; 1 to 63 are walkable (kinds a game may tell
/// apart in hits).
inline constexpr std::uint8_t kNavAreaNotWalkable = 0;
inline constexpr std::uint8_t kNavAreaWalkable = 1;
inline constexpr std::uint8_t kNavAreaMax = 63;

struct NavMeshGeometry {
    /// World positions, metres.
    std::vector<Vector3> vertices;
    /// Three indices into `vertices` per triangle.
    std::vector<int> indices;
    /// One area id per triangle.
    std::vector<std::uint8_t> areas;

    /// Number of whole triangles in `indices`.
    std::size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return indices.empty(); }

    /// Adds one triangle.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, std::uint8_t area = kNavAreaWalkable);
    /// Adds a mesh given in local space, transformed by `localToWorld`; a mirroring transform has its winding
    /// flipped back so that the walkable side stays the same.
    void AddMesh(const Matrix4x4& localToWorld, std::span<const Vector3> meshVertices, std::span<const int> meshIndices,
                 std::uint8_t area = kNavAreaWalkable);
    /// Adds the six faces of a box of full `size` around local `center`.
    void AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size,
                std::uint8_t area = kNavAreaWalkable);
    /// Adds a sphere (a low-polygon approximation that encloses the true shape).
    void AddSphere(const Matrix4x4& localToWorld, const Vector3& center, float radius,
                   std::uint8_t area = kNavAreaWalkable);
    /// Adds a capsule whose total length `height` (caps included) runs along local axis `axis` (0 x, 1 y, 2 z).
    void AddCapsule(const Matrix4x4& localToWorld, const Vector3& center, float radius, float height, int axis,
                    std::uint8_t area = kNavAreaWalkable);
    /// Adds a height grid of `columns` samples along local x and `rows` along local z, `heights[row * columns +
    /// column]` in local y, spaced `spacingX` and `spacingZ` metres apart from the local origin.
    void AddHeightfield(const Matrix4x4& localToWorld, int columns, int rows, std::span<const float> heights,
                        float spacingX, float spacingZ, std::uint8_t area = kNavAreaWalkable);
    /// Adds every triangle of `other`.
    void Append(const NavMeshGeometry& other);

    /// The box around every vertex (the empty box at the origin without vertices).
    Bounds GetBounds() const;
    /// The first malformed part (index count, an index out of range, the area count, an area id above 63, a
    /// vertex that is not finite) as a message naming `source`, the field and the value; nothing when usable.
    std::optional<std::string> Validate(std::string_view source) const;
};

} // namespace engine
