#pragma once
// Turns terrain data into what the window layer draws: the height grid as a lit mesh and the splat map as RGBA
// textures. Pure functions of their inputs; TerrainData calls them when its values have changed.

#include "platform/math/Vector3.h"
#include "platform/render/material/Texture2D.h"
#include "platform/render/mesh/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Alphamap;

class TerrainSurfaceBuilder {
public:
    /// One vertex per sample (x and z spread over size, y = height x size.y), smooth normals from the slopes of the
    /// grid, texture coordinates 0..1 across it, and two triangles per cell wound to face +Y. The inputs must be
    /// checked already (resolution 2 or more, resolution² heights).
    static std::shared_ptr<Mesh> BuildMesh(int resolution, const std::vector<float>& heights, const Vector3& size);

    /// One RGBA texture per four layers, up to TerrainSurface::kMaxDrawnLayers (more are reported, naming the data
    /// `owner`, and left out): texel (x, y) of map k holds the weights of layers 4k to 4k + 3 at sample (x, y),
    /// clamped to 0..1. Bilinear and clamped at the edges.
    static std::vector<std::shared_ptr<const Texture2D>> BuildSplatMaps(const Alphamap& alphamap,
                                                                        const std::string& owner);
};

} // namespace engine
