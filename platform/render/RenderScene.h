#pragma once
// The read-out the window layer draws a frame from: for every camera, in the order they draw, what it sees, sorted
// and with ribbons and particle quads already built to face it; plus the lights and the shadow casters (meshes and
// terrains). A plain
// snapshot: build it in the Render stage (order 0 or later, after the particles, trails and indicators have been
// stepped) and draw from it; it holds pointers that stay valid until the end of that frame.
//
// The environment (sky gradient, ambient light) is the last switched-on RenderSettings', else the defaults.
//
// Camera order: cameras that draw into a render texture first (so their images exist when a material shows them),
// then the screen cameras; each group by depth, lower first, ties in the order they were switched on.

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/lines/StripRenderer.h"
#include "platform/render/mesh/TerrainSurface.h"
#include "platform/render/post/PostProcessStack.h"

#include <memory>
#include <vector>

namespace engine {

class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class DecalProjector;
class RenderWorld;

/// One sub-mesh of a mesh renderer or a skinned mesh renderer.
struct DrawItem {
    /// The renderer drawn (a MeshRenderer or a SkinnedMeshRenderer); valid until the end of the frame.
    const Renderer* renderer = nullptr;
    /// Its mesh (never null here).
    const Mesh* mesh = nullptr;
    /// Which sub-mesh of the mesh.
    int subMesh = 0;
    /// May be null: draw with the window layer's fallback material.
    const Material* material = nullptr;
    /// Object space to world space.
    Matrix4x4 localToWorld;
    /// The whole mesh's box in world space, metres.
    Bounds worldBounds;
    /// The material's render queue (2000 without a material).
    int renderQueue = 2000;
    /// Distance in metres along the camera's view to the bounds' centre (0 in the shadow-caster list).
    float viewDepth = 0.0f;
    /// The renderer's shadow setting.
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    /// Whether shadows fall on it.
    bool receiveShadows = true;
    /// A skinned mesh's bone matrices (SkinnedMeshRenderer::GetBoneMatrices, shared by its sub-meshes): mesh space
    /// to world space per bone, so `localToWorld` does not apply. Null for a mesh that is not skinned.
    std::shared_ptr<const std::vector<Matrix4x4>> bonePalette;
};

/// A line or trail ribbon, built to face the camera (world-space vertices).
struct StripItem {
    const StripRenderer* renderer = nullptr;
    const Material* material = nullptr;
    /// The ribbon, world space.
    VertexStrip strip;
};

/// A particle system's particles as camera-facing quads: four vertices per particle (uv (0,0), (0,1), (1,1), (1,0))
/// and two triangles, wound clockwise as the camera sees them.
struct ParticleItem {
    const ParticleSystem* system = nullptr;
    const Material* material = nullptr;
    /// The quads, world space.
    VertexStrip quads;
};

struct DecalItem {
    /// The decal drawn.
    const DecalProjector* projector = nullptr;
    const Material* material = nullptr;
    /// Maps the unit cube around the origin onto the projection box.
    Matrix4x4 projection;
};

/// A switched-on terrain with something to draw.
struct TerrainItem {
    /// The terrain drawn; valid until the end of the frame.
    const TerrainSurface* terrain = nullptr;
    /// What it draws (its mesh is never null here).
    TerrainSurfaceDraw surface;
    /// The mesh's box in world space, metres.
    Bounds worldBounds;
    /// Distance in metres along the camera's view to the bounds' centre (0 in the shadow-caster list).
    float viewDepth = 0.0f;
};

struct CameraView {
    /// The camera this view is of.
    const Camera* camera = nullptr;
    /// World to view space.
    Matrix4x4 view;
    /// View to OpenGL clip space.
    Matrix4x4 projection;
    /// Pixels of the target (the screen, or `target`).
    Rect pixelRect;
    /// Null: the screen.
    const RenderTexture* target = nullptr;
    /// What to clear before drawing.
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    /// The clear colour for SolidColor.
    Color backgroundColor;
    /// Post-processing resolved for this camera.
    PostProcessSettings postProcess;
    /// Opaque and cutout sub-meshes: by render queue, then front to back.
    std::vector<DrawItem> opaque;
    /// Transparent sub-meshes: back to front.
    std::vector<DrawItem> transparent;
    /// Line and trail ribbons in view.
    std::vector<StripItem> strips;
    /// Particle systems in view with particles alive.
    std::vector<ParticleItem> particles;
    /// Decals in view.
    std::vector<DecalItem> decals;
    /// Terrains in view (bounds in the frustum, layer in the culling mask), in the order they were switched on.
    std::vector<TerrainItem> terrains;
};

/// A light as the window layer needs it, in world space.
struct LightItem {
    /// The light component.
    const Light* light = nullptr;
    /// Its type.
    LightType type = LightType::Point;
    /// World position, metres.
    Vector3 position;
    /// Where it shines (its object's +Z); unit length.
    Vector3 direction;
    /// Colour (alpha ignored).
    Color color;
    /// Brightness multiplier, 0 or more.
    float intensity = 1.0f;
    /// Reach of point and spot lights, metres.
    float range = 10.0f;
    /// Full cone angle of a spot light, degrees.
    float spotAngle = 30.0f;
    /// Shadows it casts.
    LightShadows shadows = LightShadows::None;
};

class RenderScene {
public:
    /// The current engine's scene; empty without an engine or render world.
    static RenderScene Build();
    /// The scene of `world`.
    static RenderScene Build(const RenderWorld& world);

    const std::vector<CameraView>& GetCameras() const { return cameras_; }
    const std::vector<LightItem>& GetLights() const { return lights_; }
    /// The sky and ambient light of the frame.
    const Environment& GetEnvironment() const { return environment_; }
    /// Every switched-on mesh renderer that casts shadows (ShadowsOnly ones too, which no camera list holds), not
    /// culled: shadows may fall from outside a camera's view.
    const std::vector<DrawItem>& GetShadowCasters() const { return shadowCasters_; }
    /// Every switched-on terrain that casts shadows, not culled.
    const std::vector<TerrainItem>& GetTerrainShadowCasters() const { return terrainShadowCasters_; }

private:
    std::vector<CameraView> cameras_;
    std::vector<LightItem> lights_;
    std::vector<DrawItem> shadowCasters_;
    Environment environment_;
    std::vector<TerrainItem> terrainShadowCasters_;
};

} // namespace engine
