/*
 * Collects world-space triangles from meshes, primitives and height grids into three arrays:
 * vertices, three indices per triangle, and one area id per triangle. The primitives build a local
 * vertex and index list and pass it to AddMesh, which transforms it, shifts its indices and keeps
 * the winding clockwise seen from outside; AddTriangle and Append write to the arrays directly.
 * The adding methods hardly check their input, so Validate has to run on the finished geometry
 * before its indices are relied on.
 */
#include "platform/navigation/NavMeshGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace engine {

namespace {
constexpr int kSphereSegments = 12; // around the axis
constexpr int kSphereRings = 6;     // pole to pole

/// Points of a UV sphere of unit radius, poles on +-Y, with an optional stretch between the hemispheres (a capsule).
/// The ring radii are pushed out so the polygon encloses the true shape rather than cutting into it.
void AddRoundShape(NavMeshGeometry& g, const Matrix4x4& m, const Vector3& center, float radius, float halfMiddle,
                   int axis, std::uint8_t area) {
    // Flat facets sag inward midway between segments and midway between rings; each cosine makes
    // up for one of the two. Both angles are 15 degrees here, so the factor is 1 / (0.966 *
    // 0.966), about 1.072.
    const float enclose = 1.0f / std::cos(Mathf::Pi / kSphereSegments) / std::cos(Mathf::Pi / (2 * kSphereRings));
    // Shapes are made along Y and turned onto the axis wanted. Both swaps carry a minus sign,
    // which makes them rotations; without it they would mirror the shape and flip its winding.
    auto place = [&](float x, float y, float z) {
        Vector3 p{x, y, z};
        if (axis == 0)
            p = {y, -x, z};
        else if (axis == 2)
            p = {x, -z, y};
        return center + p;
    };
    std::vector<Vector3> verts;
    std::vector<int> tris;
    // Ring 0 is the top pole, ring kSphereRings the bottom one; the two middle rings of a capsule are split.
    for (int r = 0; r <= kSphereRings; ++r) {
        const float phi = Mathf::Pi * static_cast<float>(r) / kSphereRings;
        const float ringRadius = std::sin(phi) * radius * enclose;
        float y = std::cos(phi) * radius * enclose;
        y += r <= kSphereRings / 2 ? halfMiddle : -halfMiddle;
        const bool pole = r == 0 || r == kSphereRings;
        // A pole is a single vertex; the other rings have kSphereSegments each. The index
        // arithmetic below relies on this.
        for (int s = 0; s < (pole ? 1 : kSphereSegments); ++s) {
            const float theta = 2.0f * Mathf::Pi * static_cast<float>(s) / kSphereSegments;
            verts.push_back(place(ringRadius * std::cos(theta), y, ringRadius * std::sin(theta)));
        }
        // A capsule gets its equator twice, at +halfMiddle and at -halfMiddle, and the band
        // between them is the cylinder. The second copy must follow at once, so that rings stay
        // stored from top to bottom.
        if (r == kSphereRings / 2 && halfMiddle > 0.0f) {
            for (int s = 0; s < kSphereSegments; ++s) {
                const float theta = 2.0f * Mathf::Pi * static_cast<float>(s) / kSphereSegments;
                verts.push_back(
                    place(ringRadius * std::cos(theta), y - 2.0f * halfMiddle, ringRadius * std::sin(theta)));
            }
        }
    }
    // A sphere has 5 rings and 62 vertices, a capsule 6 rings and 74.
    const int ringCount = kSphereRings - 1 + (halfMiddle > 0.0f ? 1 : 0); // rings between the poles
    const int bottom = static_cast<int>(verts.size()) - 1;
    // Skips the top pole at index 0 and wraps around the axis: ring(1, 3) is 1 + 12 + 3 = 16, and
    // ring(0, 12) is ring(0, 0) again.
    auto ring = [&](int i, int s) { return 1 + i * kSphereSegments + (s % kSphereSegments); };
    for (int s = 0; s < kSphereSegments; ++s) {
        // Seen from outside the corners run clockwise: with theta growing toward +Z from +X, that is (p, a, b).
        tris.insert(tris.end(), {0, ring(0, s + 1), ring(0, s)});
        for (int i = 0; i + 1 < ringCount; ++i) {
            tris.insert(tris.end(), {ring(i, s), ring(i, s + 1), ring(i + 1, s + 1)});
            tris.insert(tris.end(), {ring(i, s), ring(i + 1, s + 1), ring(i + 1, s)});
        }
        tris.insert(tris.end(), {bottom, ring(ringCount - 1, s), ring(ringCount - 1, s + 1)});
    }
    g.AddMesh(m, verts, tris, area);
}
} // namespace

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, std::uint8_t area) {
    // Taken before the insertion, so it is the index the first new corner gets. Corners are not
    // shared with other triangles, and the winding stays as the caller gives it.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(area);
}

void NavMeshGeometry::AddMesh(const Matrix4x4& localToWorld, std::span<const Vector3> meshVertices,
                              std::span<const int> meshIndices, std::uint8_t area) {
    const int base = static_cast<int>(vertices.size());
    vertices.reserve(vertices.size() + meshVertices.size());
    for (const Vector3& v : meshVertices)
        vertices.push_back(localToWorld.MultiplyPoint3x4(v));
    // A negative determinant, as from a scale of -1 on one axis, turns every triangle inside out.
    // Swapping its last two corners restores the winding.
    const bool mirrored = localToWorld.Determinant() < 0.0f;
    // Leaves out an incomplete last triangle: of 8 indices, 6 are used. This keeps areas at one
    // entry per triangle.
    const std::size_t whole = meshIndices.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; i += 3) {
        indices.push_back(base + meshIndices[i]);
        indices.push_back(base + meshIndices[i + (mirrored ? 2 : 1)]);
        indices.push_back(base + meshIndices[i + (mirrored ? 1 : 2)]);
        areas.push_back(area);
    }
}

void NavMeshGeometry::AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size,
                             std::uint8_t area) {
    const Vector3 h = size * 0.5f;
    std::array<Vector3, 8> v;
    // Each bit of i picks a side on one axis: corner 5 is 1 + 4, so +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        v[i] = center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    // Corner bits: 1 = +x, 2 = +y, 4 = +z. Each face runs clockwise seen from outside.
    static constexpr int kFaces[12][3] = {
        {2, 6, 7}, {2, 7, 3}, // top (+y)
        {0, 1, 5}, {0, 5, 4}, // bottom (-y)
        {1, 3, 7}, {1, 7, 5}, // +x
        {0, 4, 6}, {0, 6, 2}, // -x
        {4, 5, 7}, {4, 7, 6}, // +z
        {0, 2, 3}, {0, 3, 1}, // -z
    };
    std::array<int, 36> tris;
    for (int f = 0; f < 12; ++f)
        for (int k = 0; k < 3; ++k)
            tris[f * 3 + k] = kFaces[f][k];
    AddMesh(localToWorld, v, tris, area);
}

void NavMeshGeometry::AddSphere(const Matrix4x4& localToWorld, const Vector3& center, float radius, std::uint8_t area) {
    AddRoundShape(*this, localToWorld, center, radius, 0.0f, 1, area);
}

void NavMeshGeometry::AddCapsule(const Matrix4x4& localToWorld, const Vector3& center, float radius, float height,
                                 int axis, std::uint8_t area) {
    // The height includes both caps: height 2 with radius 0.5 leaves a half middle of 0.5. A
    // capsule no taller than its diameter comes out as a sphere.
    const float halfMiddle = std::max(0.0f, height * 0.5f - radius);
    AddRoundShape(*this, localToWorld, center, radius, halfMiddle, axis, area);
}

void NavMeshGeometry::AddHeightfield(const Matrix4x4& localToWorld, int columns, int rows,
                                     std::span<const float> heights, float spacingX, float spacingZ,
                                     std::uint8_t area) {
    // A grid needs at least one cell and a height for each point; otherwise nothing is added and
    // nothing reported. Surplus heights are ignored.
    if (columns < 2 || rows < 2 || heights.size() < static_cast<std::size_t>(columns) * rows) return;
    std::vector<Vector3> verts;
    verts.reserve(static_cast<std::size_t>(columns) * rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            verts.push_back({c * spacingX, heights[static_cast<std::size_t>(r) * columns + c], r * spacingZ});
    std::vector<int> tris;
    tris.reserve(static_cast<std::size_t>(columns - 1) * (rows - 1) * 6);
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            // Rows follow one another, so the point one row on is `columns` further. With 3
            // columns, the cell at point 4 gives triangles 4, 7, 8 and 4, 8, 5.
            const int i = r * columns + c;
            // (x, z) -> (x, z+1) -> (x+1, z+1) runs clockwise seen from above.
            tris.insert(tris.end(), {i, i + columns, i + columns + 1, i, i + columns + 1, i + 1});
        }
    AddMesh(localToWorld, verts, tris, area);
}

void NavMeshGeometry::Append(const NavMeshGeometry& other) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    // The other geometry's indices count from its own first vertex. With 30 vertices already here,
    // its index 2 becomes 32.
    for (int i : other.indices)
        indices.push_back(base + i);
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

Bounds NavMeshGeometry::GetBounds() const {
    if (vertices.empty()) return {};
    // Starts from a real vertex, not from zero, which would pull the origin into the box. Vertices
    // that no triangle uses count too.
    Vector3 lo = vertices.front();
    Vector3 hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

// Returns a message for the first problem found, or nothing when the geometry passes. The array
// sizes are compared first, then the entries.
std::optional<std::string> NavMeshGeometry::Validate(std::string_view source) const {
    std::ostringstream s;
    s << source << ": NavMeshGeometry.";
    if (indices.size() % 3 != 0) {
        s << "indices has " << indices.size() << " entries; it needs three per triangle";
        return s.str();
    }
    if (areas.size() != TriangleCount()) {
        s << "areas has " << areas.size() << " entries; it needs one per triangle (" << TriangleCount() << ")";
        return s.str();
    }
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size()) {
            s << "indices[" << i << "] is " << indices[i] << "; there are " << vertices.size() << " vertices";
            return s.str();
        }
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (areas[i] > kNavAreaMax) {
            // Cast to int because a stream prints a std::uint8_t as a character.
            s << "areas[" << i << "] is " << static_cast<int>(areas[i]) << "; area ids go up to "
              << static_cast<int>(kNavAreaMax);
            return s.str();
        }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            s << "vertices[" << i << "] is " << v.ToString() << "; it must be finite";
            return s.str();
        }
    }
    return std::nullopt;
}

} // namespace engine
