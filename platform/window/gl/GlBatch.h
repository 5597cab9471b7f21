#pragma once
// Geometry made afresh every frame (UI quads, glyphs, ribbons, particles, debug lines, the touch overlay): vertices
// and indices collected on the CPU, then streamed into one buffer and drawn. Owns its vertex array and buffers; needs
// the window's context current from construction to destruction.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// One streamed vertex: position (metres or pixels), texture coordinates, colour as bytes.
struct BatchVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float u = 0.0f, v = 0.0f;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// Where a streamed vertex keeps its attributes: position (2 or 3 floats), texture coordinates, colour bytes.
struct GlVertexLayout {
    int stride = 0;
    int positionComponents = 3;
    std::size_t positionOffset = 0;
    std::size_t uvOffset = 0;
    std::size_t colorOffset = 0;
};

/// A vertex array with its vertex and index buffers, set up for one layout; freed with the object.
struct GlVertexArray {
    explicit GlVertexArray(const GlVertexLayout& layout);
    ~GlVertexArray();
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;
    unsigned vao = 0, vbo = 0, ebo = 0;
};

class GlBatch {
public:
    GlBatch();
    ~GlBatch();
    GlBatch(const GlBatch&) = delete;
    GlBatch& operator=(const GlBatch&) = delete;

    /// Forgets what was collected.
    void Clear();
    /// True when nothing was collected.
    bool Empty() const { return indices_.empty(); }
    /// Adds a vertex; returns its index for AddTriangle.
    std::uint32_t AddVertex(const Vector3& position, const Vector2& uv, const Color& color);
    /// Adds a triangle of vertices added before.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Adds a quad of four corners in order around it (two triangles 0-1-2, 0-2-3).
    void AddQuad(const Vector3 (&corners)[4], const Vector2 (&uvs)[4], const Color& color);
    /// Adds a line segment (for DrawLines).
    void AddLine(const Vector3& from, const Vector3& to, const Color& color);

    /// Streams and draws what was collected as triangles, then clears. The caller has set program and state.
    void DrawTriangles();
    /// Streams and draws what was collected by AddLine as lines, then clears.
    void DrawLines();

private:
    void Stream();

    std::vector<BatchVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    GlVertexArray arrays_;
};

} // namespace engine
