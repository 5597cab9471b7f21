#pragma once
// Draws what one camera sees, from the RenderScene read-out, into the target the GLRenderer has bound: the clear
// (sky, colour, depth or nothing), opaque and cutout meshes lit per pixel, terrains (their layers blended by the splat
// maps, lit the same way), decals, transparent meshes back to front, line and trail ribbons and particles, then the
// camera's colour grading. Also makes the frame's shadow map, from the shadow-casting meshes and terrains. The sky
// gradient and the ambient light come from the scene's environment (RenderSettings). A surface whose material shows
// the render texture its camera draws into is drawn in its colour alone.
//
// Needs the window's context current from construction to destruction.

#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/render/RenderScene.h"
#include "platform/window/gl/GlProgram.h"

#include <memory>

namespace engine {

class GlBatch;
class GlResources;
class Material;

/// The frame buffer a camera draws into.
struct DrawTarget {
    unsigned framebuffer = 0;
    int width = 0;
    int height = 0;
    /// Bits of its depth buffer (0, 16 or 24); decals need one.
    int depthBits = 24;
};

class SceneRenderer {
public:
    /// Lights a mesh takes into account (the rest are left out, nearest first kept).
    static constexpr int kMaxLights = 8;
    /// Width and height of the shadow map, pixels.
    static constexpr int kShadowMapSize = 1024;

    /// Draws with `resources` and `batch`, which must outlive it.
    SceneRenderer(GlResources& resources, GlBatch& batch);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Renders the shadow map of the first directional light that casts shadows (none: shadows are off this frame).
    /// `focus` is where the main camera is: the map covers the casters near it.
    void PrepareShadows(const RenderScene& scene, const Vector3& focus);
    /// Draws `view` into `target` (already bound).
    void DrawCamera(const CameraView& view, const RenderScene& scene, const DrawTarget& target);

    /// The camera's rect in whole pixels: x, y, width, height.
    static void PixelRect(const Rect& rect, int (&out)[4]);

private:
    /// A material's main texture coordinates' scale and offset, as bound.
    struct BoundTexture {
        Vector2 scale = Vector2::One();
        Vector2 offset = Vector2::Zero();
    };

    void Clear(const CameraView& view, const Environment& environment, const Matrix4x4& viewProj);
    void SetLights(const RenderScene& scene, const Vector3& eye);
    void DrawMeshes(const std::vector<DrawItem>& items, const Matrix4x4& viewProj, bool transparent);
    void DrawTerrains(const std::vector<TerrainItem>& items, const Matrix4x4& viewProj);
    void BindTerrainTextures(const TerrainSurfaceDraw& surface);
    void DrawDecals(const CameraView& view, const Matrix4x4& viewProj, const DrawTarget& target, const int (&px)[4]);
    void DrawStrips(const CameraView& view, const Matrix4x4& viewProj);
    void ApplySaturation(float saturation, const DrawTarget& target, const int (&px)[4]);
    /// Binds the main texture (or render texture) of `material` to unit 0; white for none, and for the render
    /// texture this camera draws into.
    BoundTexture BindMainTexture(const Material* material);
    void BindMaterialTexture(const GlProgram& program, const Material* material);
    void EnsureScratch(int width, int height, int depthBits);

    GlResources& resources_;
    GlBatch& batch_;
    /// The render texture of the camera being drawn (null: the screen, or between cameras).
    const RenderTexture* drawingInto_ = nullptr;
    /// Sets the bone palette of a skinned item on `program` (padded to the shader's size with the item's matrix).
    static void SetBones(const GlProgram& program, const DrawItem& item);

    std::unique_ptr<GlProgram> mesh_, terrain_, shadow_, batchProgram_, sky_, saturation_, decal_;
    std::unique_ptr<GlProgram> skinnedMesh_, skinnedShadow_;
    unsigned emptyVao_ = 0;

    // Shadow map of this frame.
    unsigned shadowFbo_ = 0, shadowTexture_ = 0;
    bool shadowsOn_ = false;
    bool shadowsSoft_ = false;
    const Light* shadowLight_ = nullptr;
    Matrix4x4 shadowMatrix_ = Matrix4x4::Identity();

    // Copies of a target's colour (for grading) and depth (for decals), grown as needed.
    unsigned scratchFbo_ = 0, scratchColor_ = 0, scratchDepth_ = 0;
    int scratchWidth_ = 0, scratchHeight_ = 0, scratchDepthBits_ = 0;
};

} // namespace engine
