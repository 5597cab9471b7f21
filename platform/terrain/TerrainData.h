#pragma once
// The shape and paint of a terrain: a square grid of heights and a splat map of layer weights. A designer data asset
// (assets/data/**.asset.json, type "TerrainData") shared by every Terrain that names its asset id.
//
// Heights: heightmapResolution samples per side, each 0 to 1, row by row along +X, the rows following each other
// along +Z (the layout TerrainCollider::SetHeights takes). Sample (x, z) lies at x / (resolution - 1) of size.x and
// z / (resolution - 1) of size.z from the terrain's corner, at height value x size.y.
//
// Splat map: alphamapWidth x alphamapHeight samples of alphamapLayers weights, one per terrain layer. Sample (x, y)
// covers the part of the terrain from x / width to (x + 1) / width of size.x and likewise y along +Z, so the sample of
// a world point is ((world x - terrain x) / size.x x width, (world z - terrain z) / size.z x height), rounded down.
// Weights are kept as given (0 or more, not renormalised): callers compare them as they are.
//
// Every change goes through a setter that checks it and moves a version, so terrains and their colliders see it.

#include "platform/math/Vector3.h"
#include "platform/render/material/Texture2D.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/serialization/AssetRef.h"
#include "platform/serialization/DataAsset.h"
#include "platform/terrain/TerrainLayer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A block of splat-map samples.
struct Alphamap {
    /// Samples along +X.
    int width = 0;
    /// Samples along +Z (rows).
    int height = 0;
    /// Weights per sample, one per terrain layer.
    int layers = 0;
    /// width x height x layers weights, indexed [(y * width + x) * layers + layer].
    std::vector<float> weights;

    /// The weight of `layer` at sample (x, y) of this block; the indices must be in range.
    float At(int x, int y, int layer) const {
        return weights[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                           static_cast<std::size_t>(layers) +
                       static_cast<std::size_t>(layer)];
    }
    /// True when the block holds no samples.
    bool Empty() const { return weights.empty(); }
};

class TerrainData final : public DataAsset {
public:
    /// Largest heightmapResolution.
    static constexpr int kMaxHeightmapResolution = 4097;
    /// Largest alphamapWidth and alphamapHeight (a file that gives no weights gets this many made for it).
    static constexpr int kMaxAlphamapResolution = 4096;

    /// A flat 33 x 33 grid over 64 x 64 metres with a height scale of 16 metres, and a 1 x 1 splat map of one layer
    /// at full weight.
    TerrainData();
    ~TerrainData() override;

    /// The layers the splat map's weights paint, in weight order. Keep their number equal to alphamapLayers
    /// (SetAlphamaps and files check it).
    std::vector<AssetRef<TerrainLayer>> terrainLayers;

    /// Samples per side of the height grid (2 or more).
    int GetHeightmapResolution() const { return resolution_; }
    /// The heights, 0 to 1, in the layout described above.
    const std::vector<float>& GetHeights() const { return heights_; }
    /// Replaces the grid: `resolution` samples per side (2 to kMaxHeightmapResolution), resolution² values, each
    /// finite and 0 to 1. Refused, with an error naming the asset and the value, otherwise; the grid stays.
    bool SetHeights(int resolution, std::vector<float> heights);
    /// Metres above the terrain's corner of sample (x, z), indices clamped to the grid.
    float GetHeight(int x, int z) const;
    /// Metres above the terrain's corner of the surface at (u, v), each 0 to 1 across the terrain along x and z
    /// (clamped), bilinear between the four samples around it.
    float GetInterpolatedHeight(float u, float v) const;

    /// Extent in metres: x and z the grid's width and length, y the height of a sample of 1.
    const Vector3& GetSize() const { return size_; }
    /// Sets the extent; x and z must be above 0 and y 0 or more (else refused with an error, false).
    bool SetSize(const Vector3& size);

    /// Splat-map samples along +X.
    int GetAlphamapWidth() const { return alphamap_.width; }
    /// Splat-map samples along +Z.
    int GetAlphamapHeight() const { return alphamap_.height; }
    /// Weights per splat-map sample: the number of terrain layers (1 while there are none).
    int GetAlphamapLayers() const { return alphamap_.layers; }
    /// The samples x to x + width - 1 of rows y to y + height - 1, every layer. A block that does not lie inside the
    /// splat map is refused with an error, and the result is empty.
    Alphamap GetAlphamaps(int x, int y, int width, int height) const;
    /// Replaces the whole splat map: width and height 1 to kMaxAlphamapResolution, layers 1 or more and equal to the
    /// number of terrain layers when there are any, width x height x layers weights, each finite and 0 or more.
    /// Refused, with an error naming the asset and the value, otherwise; the map stays.
    bool SetAlphamaps(Alphamap alphamap);

    /// Changes whenever the heights or the size change.
    std::uint64_t GetHeightsVersion() const { return heightsVersion_; }
    /// Changes whenever the splat map changes.
    std::uint64_t GetAlphamapVersion() const { return alphamapVersion_; }

    /// The surface mesh of the current heights and size (see TerrainSurfaceDraw::mesh), made again only after they
    /// change. Shared: a holder keeps the mesh it has when a new one is made.
    std::shared_ptr<const Mesh> GetSurfaceMesh() const;
    /// The splat map as RGBA textures of four layers each (TerrainSurfaceDraw::splatMaps), made again only after it
    /// changes. Only the layers the window layer draws get a texture; more are reported once per change.
    const std::vector<std::shared_ptr<const Texture2D>>& GetSplatTextures() const;

    /// Registers TerrainData for files (fields "heightmapResolution", "size", "heights", "alphamapWidth",
    /// "alphamapHeight", "alphamaps" and "terrainLayers"); called by RegisterTerrainTypes. The values are checked
    /// together once the file is read, as the setters check them; a bad one is reported at its JSON path and keeps
    /// the default of its group (grid, size or splat map). A file without "alphamaps" gets one sample per
    /// alphamapWidth x alphamapHeight with the first layer at full weight.
    static void RegisterType();

private:
    /// What a setter or a file would be refused for: the field at fault, the element (for a path) and why.
    struct Problem {
        const char* field = nullptr;
        std::optional<std::size_t> index;
        std::string message;
    };
    struct Pending;
    struct SurfaceCache;

    static Problem HeightsProblem(int resolution, const std::vector<float>& heights);
    static Problem SizeProblem(const Vector3& size);
    Problem AlphamapProblem(const Alphamap& alphamap) const;
    bool Refuse(const Problem& problem) const;
    /// Takes values that passed the checks.
    void AssignHeights(int resolution, std::vector<float> heights);
    void AssignSize(const Vector3& size);
    void AssignAlphamap(Alphamap alphamap);

    /// The pending values of the read in progress, made (and their application scheduled) at the first one.
    template <class Stage> void StageRead(ReadContext& ctx, Stage stage);
    /// Checks and takes what the file gave, group by group, once the whole file is read.
    void ApplyPending(ReadContext& ctx);
    /// Registers a field whose value waits in `slot` of the pending values until the file is read; `get` reads the
    /// current value (for writing) and `put` sets it unchecked (for copies, which take checked values).
    template <class V, class Get, class Put>
    static void AddStagedField(TypeBuilder<TerrainData>& t, const char* name, Get get, Put put,
                               std::optional<V> Pending::*slot);

    std::unique_ptr<Pending> pending_;
    int resolution_ = 0;
    std::vector<float> heights_;
    Vector3 size_;
    Alphamap alphamap_;
    std::uint64_t heightsVersion_ = 1;
    std::uint64_t alphamapVersion_ = 1;
    std::unique_ptr<SurfaceCache> cache_;
};

} // namespace engine
