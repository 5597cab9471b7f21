#pragma once
// What one terrain is painted with: its splat map read once, and the layer that dominates under a world point.

#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/render/material/Texture2D.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainData.h"
#include "platform/terrain/TerrainLayer.h"

#include <memory>

namespace VeloranFPSRuntime::SystemModules {

struct TerrainTextureDetector {
    engine::Handle<engine::Terrain> terrain;
    engine::AssetRef<engine::TerrainData> terrainData;
    std::int32_t alphamapWidth = 0;
    std::int32_t alphamapHeight = 0;
    /// The whole splat map as it was when read, [z sample][x sample][layer] (see engine::Alphamap::At).
    engine::Alphamap splatmapData;
    /// Layers per sample; 0 when the map has no samples.
    std::int32_t numTextures = 0;

    /// An empty entry (a terrain without data).
    TerrainTextureDetector() = default;
    /// Reads `terrain`'s data.
    explicit TerrainTextureDetector(engine::Terrain* terrain);
    /// Reads the size and the whole splat map of `data` again.
    void SetTerrainData(engine::TerrainData* data);

    /// (x sample, 0, z sample) of a world point, as fractions (not clamped).
    engine::Vector3 ConvertToSplatMapCoordinate(const engine::Vector3& position) const;
    /// The first layer of the greatest weight at the sample under `position` (clamped to the splat map); 0 when no
    /// weight is above 0 or there are no layers.
    int GetActiveTextureId(const engine::Vector3& position) const;
    /// That layer, or none.
    engine::TerrainLayer* GetActiveTerrainLayer(const engine::Vector3& position) const;
    /// That layer's diffuse texture, or none.
    std::shared_ptr<engine::Texture2D> GetActiveTexture(const engine::Vector3& position) const;

    engine::Terrain* GetTerrain() const { return terrain.Get(); }
    engine::TerrainData* GetTerrainData() const { return terrainData.Get(); }
    std::int32_t GetAlphamapWidth() const { return alphamapWidth; }
    std::int32_t GetAlphamapHeight() const { return alphamapHeight; }
    const engine::Alphamap& GetSplatmapData() const { return splatmapData; }
    std::int32_t GetNumTextures() const { return numTextures; }
};

} // namespace VeloranFPSRuntime::SystemModules
