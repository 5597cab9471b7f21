/*
 * Keeps the GL copies of meshes, textures and render targets, each in a map keyed by the asset's
 * address. A Get call finds or makes the entry and uploads or rebuilds it only when the asset no
 * longer matches what the entry recorded last time. EndFrame then walks the maps: entries that
 * came with an owner go once that owner has expired, while meshes and textures without one go
 * after a frame in which nobody asked for them. It belongs after the frame's drawing, because it
 * also resets the marks those requests set.
 */
#include "platform/window/gl/GlResources.h"

#include "platform/log/Log.h"
#include "platform/render/material/RenderTexture.h"
#include "platform/render/material/Texture2D.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/window/gl/GlApi.h"
#include "platform/window/gl/GlProgram.h"

#include <cstddef>
#include <iterator>

namespace engine {

namespace {

constexpr int kFloatsPerVertex = 12;    // position 3, normal 3, uv 2, colour 4
constexpr int kSkinFloatsPerVertex = 8; // bone indices 4 (as floats), weights 4: after the others when skinned

/// Smooth normals for a mesh that has none, weighted by face area as Mesh::RecalculateNormals does.
std::vector<Vector3> SmoothNormals(const Mesh& mesh) {
    std::vector<Vector3> normals(mesh.GetVertices().size());
    const auto& v = mesh.GetVertices();
    const std::vector<int> tris = mesh.GetAllTriangles();
    // The bound i + 2 skips an incomplete triple at the end of the list.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vector3& a = v[tris[i]];
        // Left unnormalised on purpose of the weighting: the cross product's length is twice the
        // triangle's area. A right triangle with legs of 2 adds a vector of length 4, one with
        // legs of 1 a vector of length 1, so the larger face counts four times as much.
        const Vector3 face = Vector3::Cross(v[tris[i + 1]] - a, v[tris[i + 2]] - a);
        for (int k = 0; k < 3; ++k)
            normals[tris[i + k]] += face;
    }
    // A vertex used by no triangle, or only by ones without area, sums to zero; it gets the up
    // vector instead of a division by zero.
    for (Vector3& n : normals)
        n = n.SqrMagnitude() > 0.0f ? n / n.Magnitude() : Vector3::Up();
    return normals;
}

// Mipmaps apply only when a texture is shrunk, and GL accepts no mipmap filter for magnifying, so
// Trilinear falls back to GL_LINEAR there.
GLint FilterOf(FilterMode mode, bool minifying) {
    switch (mode) {
    case FilterMode::Point:
        return GL_NEAREST;
    case FilterMode::Bilinear:
        return GL_LINEAR;
    case FilterMode::Trilinear:
        return minifying ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    }
    return GL_LINEAR;
}

GLint WrapOf(TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Repeat:
        return GL_REPEAT;
    case TextureWrapMode::Clamp:
        return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror:
        return GL_MIRRORED_REPEAT;
    }
    return GL_REPEAT;
}

} // namespace

GlResources::GlResources() {
    const GlApi& gl = Gl();
    gl.GenTextures(1, &white_);
    gl.BindTexture(GL_TEXTURE_2D, white_);
    const unsigned char pixel[4] = {255, 255, 255, 255};
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // GL's default minifying filter expects mipmaps; without this setting the single-level texture
    // would be incomplete and not sample as white.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResources::~GlResources() {
    for (auto& [key, e] : meshes_)
        Release(e);
    for (auto& [key, e] : textures_)
        Release(e);
    for (auto& [key, e] : targets_)
        Release(e);
    Gl().DeleteTextures(1, &white_);
}

// Whether the entry is owned is settled by the first request; an `owner` passed later for the same
// mesh is ignored. The used mark carries an unowned mesh past the next EndFrame.
const GlMesh& GlResources::GetMesh(const Mesh& mesh, const std::shared_ptr<const Mesh>& owner) {
    auto [it, added] = meshes_.try_emplace(&mesh);
    MeshEntry& e = it->second;
    if (added) {
        e.owned = owner != nullptr;
        e.owner = owner;
    }
    e.used = true;
    if (added || e.version != mesh.GetVersion()) Upload(e, mesh);
    return e.gl;
}

void GlResources::Upload(MeshEntry& e, const Mesh& mesh) {
    const GlApi& gl = Gl();
    // GL names are made once and kept: a changed mesh refills the same buffers, so its vertex
    // array name stays the same.
    if (!e.gl.vao) {
        gl.GenVertexArrays(1, &e.gl.vao);
        gl.GenBuffers(1, &e.vbo);
        gl.GenBuffers(1, &e.ebo);
    }
    const auto& positions = mesh.GetVertices();
    const std::vector<Vector3> normals = mesh.GetNormals().empty() ? SmoothNormals(mesh) : mesh.GetNormals();
    const auto& uvs = mesh.GetUVs();
    const auto& colors = mesh.GetColors();
    const auto& weights = mesh.GetBoneWeights();
    const int floatsPerVertex = kFloatsPerVertex + (weights.empty() ? 0 : kSkinFloatsPerVertex);
    std::vector<float> data;
    data.reserve(positions.size() * floatsPerVertex);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Missing texture coordinates become (0, 0) and missing colours white, so every mesh has
        // the same first 12 floats. Lists that are present need one element per vertex.
        const Vector2 uv = uvs.empty() ? Vector2::Zero() : uvs[i];
        const Color c = colors.empty() ? Color::White() : colors[i];
        const float v[kFloatsPerVertex] = {positions[i].x,
                                           positions[i].y,
                                           positions[i].z,
                                           normals[i].x,
                                           normals[i].y,
                                           normals[i].z,
                                           uv.x,
                                           uv.y,
                                           c.r,
                                           c.g,
                                           c.b,
                                           c.a};
        data.insert(data.end(), v, v + kFloatsPerVertex);
        if (weights.empty()) continue;
        const BoneWeight& w = weights[i];
        for (int k = 0; k < 4; ++k)
            data.push_back(static_cast<float>(w.boneIndex[k]));
        data.insert(data.end(), w.weight, w.weight + 4);
    }
    std::vector<unsigned> indices;
    e.gl.subMeshes.clear();
    for (int s = 0; s < mesh.GetSubMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        // Records the first index and the index count before appending. Submeshes of 6 and 3
        // indices become {0, 6} and {6, 3} in the one shared index buffer.
        e.gl.subMeshes.push_back({static_cast<int>(indices.size()), static_cast<int>(tris.size())});
        indices.insert(indices.end(), tris.begin(), tris.end());
    }
    gl.BindVertexArray(e.gl.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, e.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                  GL_STATIC_DRAW);
    // 12 floats make a stride of 48 bytes, 20 floats one of 80 when skinned. `at` turns a float
    // position into a byte offset: at(6), the texture coordinates, is byte 24, and the bone
    // weights start at byte 64.
    const GLsizei stride = floatsPerVertex * static_cast<GLsizei>(sizeof(float));
    const auto at = [](int floats) { return reinterpret_cast<const void*>(static_cast<std::size_t>(floats) * 4); };
    gl.EnableVertexAttribArray(GlProgram::kPosition);
    gl.VertexAttribPointer(GlProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    gl.EnableVertexAttribArray(GlProgram::kNormal);
    gl.VertexAttribPointer(GlProgram::kNormal, 3, GL_FLOAT, GL_FALSE, stride, at(3));
    gl.EnableVertexAttribArray(GlProgram::kTexCoord);
    gl.VertexAttribPointer(GlProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, at(6));
    gl.EnableVertexAttribArray(GlProgram::kColor);
    gl.VertexAttribPointer(GlProgram::kColor, 4, GL_FLOAT, GL_FALSE, stride, at(8));
    if (!weights.empty()) {
        gl.EnableVertexAttribArray(GlProgram::kBoneIndex);
        gl.VertexAttribPointer(GlProgram::kBoneIndex, 4, GL_FLOAT, GL_FALSE, stride, at(kFloatsPerVertex));
        gl.EnableVertexAttribArray(GlProgram::kBoneWeight);
        gl.VertexAttribPointer(GlProgram::kBoneWeight, 4, GL_FLOAT, GL_FALSE, stride, at(kFloatsPerVertex + 4));
    } else {
        // The same vertex array may have held a skinned version of this mesh; its bone attributes
        // would otherwise keep reading the refilled buffer with the old stride.
        gl.DisableVertexAttribArray(GlProgram::kBoneIndex);
        gl.DisableVertexAttribArray(GlProgram::kBoneWeight);
    }
    gl.BindVertexArray(0);
    e.version = mesh.GetVersion();
}

// A null texture yields the shared white pixel. Filter and wrap are compared along with version
// and size because GL stores them in the texture object, so changing either on the asset has to
// reach GL through an Upload.
unsigned GlResources::GetTexture(const Texture2D* texture, const std::shared_ptr<const Texture2D>& owner) {
    if (!texture) return white_;
    auto [it, added] = textures_.try_emplace(texture);
    TextureEntry& e = it->second;
    if (added) {
        e.owned = owner != nullptr;
        e.owner = owner;
    }
    e.used = true;
    if (added || e.version != texture->GetAppliedVersion() || e.width != texture->GetWidth() ||
        e.height != texture->GetHeight() || e.filter != static_cast<int>(texture->filterMode) ||
        e.wrap != static_cast<int>(texture->wrapMode))
        Upload(e, *texture);
    return e.id;
}

void GlResources::Upload(TextureEntry& e, const Texture2D& texture) {
    const GlApi& gl = Gl();
    if (!e.id) gl.GenTextures(1, &e.id);
    // The texture stays bound to the active unit after an upload, replacing what was bound there.
    gl.BindTexture(GL_TEXTURE_2D, e.id);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Texture2D rows run from the bottom up, which is the order GL takes them in.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.GetWidth(), texture.GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  texture.GetPixels32().data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(texture.filterMode, true));
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterOf(texture.filterMode, false));
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture.wrapMode));
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture.wrapMode));
    // Must follow TexImage2D, since the smaller levels are computed from level 0. Trilinear's
    // minifying filter reads them, so the texture would be incomplete without this.
    if (texture.filterMode == FilterMode::Trilinear) gl.GenerateMipmap(GL_TEXTURE_2D);
    e.version = texture.GetAppliedVersion();
    e.width = texture.GetWidth();
    e.height = texture.GetHeight();
    e.filter = static_cast<int>(texture.filterMode);
    e.wrap = static_cast<int>(texture.wrapMode);
}

// A change of size or depth bits frees the old GL objects and makes new ones, so earlier names
// become invalid and the drawn contents are lost. The owner is taken only from the request that
// creates the entry.
const GlTarget& GlResources::GetTarget(const RenderTexture& texture,
                                       const std::shared_ptr<const RenderTexture>& owner) {
    auto [it, added] = targets_.try_emplace(&texture);
    TargetEntry& e = it->second;
    if (added) e.owner = owner;
    if (added || e.gl.width != texture.GetWidth() || e.gl.height != texture.GetHeight() ||
        e.depthBits != texture.GetDepth()) {
        Release(e);
        Build(e, texture);
    }
    return e.gl;
}

// Only looks: a texture that has no target yet gives null rather than having one built.
const GlTarget* GlResources::FindTarget(const RenderTexture& texture) const {
    const auto it = targets_.find(&texture);
    return it == targets_.end() ? nullptr : &it->second.gl;
}

// Expects an entry without GL objects, either new or just released; existing names would be
// overwritten and leak.
void GlResources::Build(TargetEntry& e, const RenderTexture& texture) {
    const GlApi& gl = Gl();
    // A material or image may ask for the texture in the middle of drawing a camera: what this changes is put back.
    GLint boundFramebuffer = 0, scissor = 0, depthMask = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
    gl.GetIntegerv(GL_SCISSOR_TEST, &scissor);
    gl.GetIntegerv(GL_DEPTH_WRITEMASK, &depthMask);
    // Recorded before the outcome is known, so an incomplete target is not rebuilt, nor its error
    // logged again, on each request; that waits until size or depth changes.
    e.gl.width = texture.GetWidth();
    e.gl.height = texture.GetHeight();
    e.depthBits = texture.GetDepth();
    gl.GenTextures(1, &e.gl.colorTexture);
    gl.BindTexture(GL_TEXTURE_2D, e.gl.colorTexture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.gl.width, e.gl.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.GenFramebuffers(1, &e.gl.framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, e.gl.framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.gl.colorTexture, 0);
    // Depth 0 leaves the target without a depth buffer. 16 gets a 16-bit one, and any other
    // positive value 24 bits, so 32 also ends up as 24.
    if (e.depthBits > 0) {
        gl.GenRenderbuffers(1, &e.gl.depthBuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, e.gl.depthBuffer);
        gl.RenderbufferStorage(GL_RENDERBUFFER, e.depthBits == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                               e.gl.width, e.gl.height);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, e.gl.depthBuffer);
    }
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GlResources: the frame buffer of render texture '{0}' ({1} x {2}) is incomplete; it stays black",
                   texture.name, e.gl.width, e.gl.height);
    } else {
        // Shown before any camera has drawn into it, it is black rather than whatever the memory held.
        gl.Disable(GL_SCISSOR_TEST);
        // Clear skips depth while the depth mask is off and stays inside the scissor box while
        // that test is on, hence both are overridden first.
        gl.DepthMask(GL_TRUE);
        gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT | (e.depthBits > 0 ? GL_DEPTH_BUFFER_BIT : 0));
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(boundFramebuffer));
    if (scissor) gl.Enable(GL_SCISSOR_TEST);
    gl.DepthMask(depthMask ? GL_TRUE : GL_FALSE);
}

// An unowned mesh drawn in frame 1 but not in frame 2 survives the first call, which resets its
// mark, and is released by the second. Targets carry no such mark: only the owner's expiry counts,
// and an entry made without an owner already counts as expired.
void GlResources::EndFrame() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        MeshEntry& e = it->second;
        const bool gone = e.owned ? e.owner.expired() : !e.used;
        e.used = false;
        if (gone) Release(e);
        // erase returns the following iterator; advancing the erased one would be undefined.
        it = gone ? meshes_.erase(it) : std::next(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        TextureEntry& e = it->second;
        const bool gone = e.owned ? e.owner.expired() : !e.used;
        e.used = false;
        if (gone) Release(e);
        it = gone ? textures_.erase(it) : std::next(it);
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        const bool gone = it->second.owner.expired();
        if (gone) Release(it->second);
        it = gone ? targets_.erase(it) : std::next(it);
    }
}

// GL ignores the name 0 when deleting, so an entry that never got its objects can be released as
// well.
void GlResources::Release(MeshEntry& e) {
    const GlApi& gl = Gl();
    gl.DeleteVertexArrays(1, &e.gl.vao);
    gl.DeleteBuffers(1, &e.vbo);
    gl.DeleteBuffers(1, &e.ebo);
    e.gl.vao = e.vbo = e.ebo = 0;
}

void GlResources::Release(TextureEntry& e) {
    Gl().DeleteTextures(1, &e.id);
    e.id = 0;
}

void GlResources::Release(TargetEntry& e) {
    const GlApi& gl = Gl();
    if (e.gl.framebuffer) gl.DeleteFramebuffers(1, &e.gl.framebuffer);
    if (e.gl.colorTexture) gl.DeleteTextures(1, &e.gl.colorTexture);
    if (e.gl.depthBuffer) gl.DeleteRenderbuffers(1, &e.gl.depthBuffer);
    // Zeroed because GetTarget builds into the same entry again: with a new depth of 0, Build
    // never sets depthBuffer, and the deleted name would otherwise remain.
    e.gl.framebuffer = e.gl.colorTexture = e.gl.depthBuffer = 0;
}

} // namespace engine
