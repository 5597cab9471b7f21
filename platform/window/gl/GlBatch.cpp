/*
 * Collects vertices and indices on the CPU and draws them in one indexed call. The Add methods
 * append to two lists; DrawTriangles or DrawLines has Stream upload both into the buffers of one
 * vertex array, draws, and empties the lists for the next batch. Triangles and lines share the
 * same index list, so a batch must hold only one kind before it is drawn.
 */
#include "platform/window/gl/GlBatch.h"

#include "platform/math/Mathf.h"
#include "platform/window/gl/GlApi.h"
#include "platform/window/gl/GlProgram.h"

#include <cstddef>

namespace engine {

namespace {
// Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 gives 127.5 + 0.5 = 128. The
// clamp comes first because a float outside the byte's range has no defined conversion.
std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(Mathf::Clamp01(channel) * 255.0f + 0.5f);
}
} // namespace

GlVertexArray::GlVertexArray(const GlVertexLayout& layout) {
    const GlApi& gl = Gl();
    gl.GenVertexArrays(1, &vao);
    gl.GenBuffers(1, &vbo);
    gl.GenBuffers(1, &ebo);
    gl.BindVertexArray(vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    // The index buffer binding is stored in the bound vertex array, so this must come after
    // BindVertexArray; Stream relies on it.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    const GLsizei stride = layout.stride;
    gl.EnableVertexAttribArray(GlProgram::kPosition);
    gl.VertexAttribPointer(GlProgram::kPosition, layout.positionComponents, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(layout.positionOffset));
    gl.EnableVertexAttribArray(GlProgram::kTexCoord);
    gl.VertexAttribPointer(GlProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(layout.uvOffset));
    gl.EnableVertexAttribArray(GlProgram::kColor);
    // Normalised: the shader reads bytes 0 to 255 as 0.0 to 1.0.
    gl.VertexAttribPointer(GlProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(layout.colorOffset));
    gl.BindVertexArray(0);
}

GlVertexArray::~GlVertexArray() {
    const GlApi& gl = Gl();
    gl.DeleteVertexArrays(1, &vao);
    gl.DeleteBuffers(1, &vbo);
    gl.DeleteBuffers(1, &ebo);
}

GlBatch::GlBatch()
    : arrays_(GlVertexLayout{sizeof(BatchVertex), 3, offsetof(BatchVertex, x), offsetof(BatchVertex, u),
                             offsetof(BatchVertex, r)}) {}

GlBatch::~GlBatch() = default;

void GlBatch::Clear() {
    vertices_.clear();
    indices_.clear();
}

std::uint32_t GlBatch::AddVertex(const Vector3& p, const Vector2& uv, const Color& c) {
    vertices_.push_back({p.x, p.y, p.z, uv.x, uv.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void GlBatch::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void GlBatch::AddQuad(const Vector3 (&corners)[4], const Vector2 (&uvs)[4], const Color& color) {
    const std::uint32_t first = AddVertex(corners[0], uvs[0], color);
    for (int i = 1; i < 4; ++i)
        AddVertex(corners[i], uvs[i], color);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

void GlBatch::AddLine(const Vector3& from, const Vector3& to, const Color& color) {
    indices_.push_back(AddVertex(from, {}, color));
    indices_.push_back(AddVertex(to, {}, color));
}

void GlBatch::Stream() {
    const GlApi& gl = Gl();
    // Also brings back the index buffer, which is why only the vertex buffer is bound by hand
    // below.
    gl.BindVertexArray(arrays_.vao);
    // Orphan then fill: the driver need not wait for last frame's draws to finish with the old contents.
    gl.BindBuffer(GL_ARRAY_BUFFER, arrays_.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex)), vertices_.data(),
                  GL_STREAM_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                  indices_.data(), GL_STREAM_DRAW);
}

void GlBatch::DrawTriangles() {
    if (!Empty()) {
        Stream();
        Gl().DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
        Gl().BindVertexArray(0);
    }
    // Runs even when nothing was drawn, so vertices added without any index do not pile up into
    // the next batch.
    Clear();
}

void GlBatch::DrawLines() {
    if (!Empty()) {
        Stream();
        Gl().DrawElements(GL_LINES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
        Gl().BindVertexArray(0);
    }
    Clear();
}

} // namespace engine
