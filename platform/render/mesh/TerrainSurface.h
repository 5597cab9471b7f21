#pragma once
// The drawable side of a terrain: a mesh made from a height grid, whose layers' textures are tiled in metres and
// blended by splat maps. The terrain facility derives its component from this, so that the render read-out can list
// and cull terrains (and the window layer draw them) without knowing where their data comes from. Joins the
// RenderWorld while switched on.

#include "platform/core/Behaviour.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/material/Texture2D.h"
#include "platform/render/mesh/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

/// One texture layer of a terrain as it draws.
struct TerrainSurfaceLayer {
    /// Shared with the layer it comes from; null draws white.
    std::shared_ptr<const Texture2D> texture;
    /// Metres along x and z that one repeat of the texture covers (above 0).
    Vector2 tileSize{15.0f, 15.0f};
    /// Metres along x and z the texture is shifted by.
    Vector2 tileOffset = Vector2::Zero();
};

/// Everything the window layer needs to draw one terrain.
struct TerrainSurfaceDraw {
    /// The grid in the terrain's own space (x and z from 0 to size, y up), texture coordinates 0..1 across it; null
    /// when there is nothing to draw. Shared with the terrain's data, which makes a new mesh when its heights change.
    std::shared_ptr<const Mesh> mesh;
    /// Terrain space to world space.
    Matrix4x4 localToWorld = Matrix4x4::Identity();
    /// Extent in metres: x and z the grid's, y the height of a sample of 1.
    Vector3 size;
    /// The layers in splat order.
    std::vector<TerrainSurfaceLayer> layers;
    /// The weights of the layers, kLayersPerSplatMap per texture: layer 4k + c is channel c (r, g, b, a) of map k.
    /// Texel (x, y) covers the part of the terrain from x / width to (x + 1) / width of size.x, likewise y along z.
    std::vector<std::shared_ptr<const Texture2D>> splatMaps;
    /// Whether the terrain casts shadows (it always receives them).
    bool castShadows = true;
};

class TerrainSurface : public Behaviour {
public:
    /// Registers the base the terrain facility's component registers against; it has no fields of its own
    /// (RegisterRenderTypes calls it).
    static void RegisterType();

    /// Layers one splat map holds.
    static constexpr int kLayersPerSplatMap = 4;
    /// Layers the window layer blends; those past it are not drawn.
    static constexpr int kMaxDrawnLayers = 8;

    /// What to draw this frame, worked out when asked.
    virtual TerrainSurfaceDraw GetSurfaceDraw() const = 0;

    /// Joins the RenderWorld's terrains.
    void OnEnable() override;
    /// Leaves the RenderWorld's terrains.
    void OnDisable() override;

protected:
    TerrainSurface() = default;
};

} // namespace engine
