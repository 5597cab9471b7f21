#pragma once
// The GPU side of the render model's shared assets: vertex arrays for meshes, textures for Texture2D images and
// frame buffers for RenderTextures, each uploaded on first use and again when the asset's version changes.
//
// Entries are found by the asset's address. An entry made from a shared pointer remembers it weakly and goes when the
// asset is gone; one made from a bare pointer (the GUI's textures) goes once a frame passes without it being used, so
// an address a new asset takes later is never mistaken for the old one. EndFrame does the sweeping.
//
// Needs the window's context current from construction to destruction.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;
class Texture2D;
class RenderTexture;

/// A mesh as uploaded: one vertex array, and each sub-mesh's range of the shared index buffer.
struct GlMesh {
    unsigned vao = 0;
    /// First index (not byte) and number of indices, per sub-mesh.
    struct Range {
        int first = 0;
        int count = 0;
    };
    std::vector<Range> subMeshes;
};

/// A render texture's frame buffer: colour texture plus (when asked for) a depth buffer.
struct GlTarget {
    unsigned framebuffer = 0;
    unsigned colorTexture = 0;
    unsigned depthBuffer = 0;
    int width = 0;
    int height = 0;
};

class GlResources {
public:
    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    /// The uploaded form of `mesh`; pass `owner` (the shared pointer holding it) when there is one.
    const GlMesh& GetMesh(const Mesh& mesh, const std::shared_ptr<const Mesh>& owner);
    /// The GL texture of `texture` (uploaded again after an Apply); white for null.
    unsigned GetTexture(const Texture2D* texture, const std::shared_ptr<const Texture2D>& owner = nullptr);
    /// The frame buffer of a render texture (made again when its size changes), black until a camera draws into
    /// it. Safe to call while drawing: the frame buffer binding, scissor test and depth mask are kept.
    const GlTarget& GetTarget(const RenderTexture& texture, const std::shared_ptr<const RenderTexture>& owner);
    /// The frame buffer made for `texture` so far, or nullptr.
    const GlTarget* FindTarget(const RenderTexture& texture) const;
    /// A 1 x 1 opaque white texture: what untextured surfaces sample.
    unsigned WhiteTexture() const { return white_; }

    /// Drops entries whose asset is gone, and bare-pointer entries this frame did not use.
    void EndFrame();

    /// Number of meshes, textures and targets held (for tests of the sweeping).
    std::size_t MeshCount() const { return meshes_.size(); }
    std::size_t TextureCount() const { return textures_.size(); }
    std::size_t TargetCount() const { return targets_.size(); }

private:
    struct MeshEntry {
        GlMesh gl;
        unsigned vbo = 0;
        unsigned ebo = 0;
        std::uint64_t version = 0;
        std::weak_ptr<const Mesh> owner;
        bool owned = false;
        bool used = true;
    };
    struct TextureEntry {
        unsigned id = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        int filter = -1;
        int wrap = -1;
        std::weak_ptr<const Texture2D> owner;
        bool owned = false;
        bool used = true;
    };
    struct TargetEntry {
        GlTarget gl;
        int depthBits = 0;
        std::weak_ptr<const RenderTexture> owner;
    };

    static void Upload(MeshEntry& entry, const Mesh& mesh);
    static void Upload(TextureEntry& entry, const Texture2D& texture);
    static void Release(MeshEntry& entry);
    static void Release(TextureEntry& entry);
    static void Release(TargetEntry& entry);
    static void Build(TargetEntry& entry, const RenderTexture& texture);

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture2D*, TextureEntry> textures_;
    std::unordered_map<const RenderTexture*, TargetEntry> targets_;
    unsigned white_ = 0;
};

} // namespace engine
