/*
 * Answers which painted layer is strongest under a world point of one terrain. SetTerrainData
 * takes a snapshot of the weights, and each query then goes from world point to sample, to layer
 * index, to layer, to texture. The terrain's position and size are read afresh at each query, but
 * repainting shows only after SetTerrainData runs again.
 */
#include "player/Footsteps/TerrainTextureDetector.h"

#include "platform/core/Transform.h"

#include <algorithm>

namespace VeloranFPSRuntime::SystemModules {

TerrainTextureDetector::TerrainTextureDetector(engine::Terrain* t) : terrain(t) {
    if (t) SetTerrainData(t->terrainData.Get());
}

void TerrainTextureDetector::SetTerrainData(engine::TerrainData* data) {
    terrainData = engine::AssetRef<engine::TerrainData>(data);
    alphamapWidth = data ? data->GetAlphamapWidth() : 0;
    alphamapHeight = data ? data->GetAlphamapHeight() : 0;
    splatmapData = data && alphamapWidth > 0 && alphamapHeight > 0
                       ? data->GetAlphamaps(0, 0, alphamapWidth, alphamapHeight)
                       : engine::Alphamap{};
    // The factors are widened before multiplying so that the product is not limited to 32-bit int
    // range.
    const std::size_t samples = static_cast<std::size_t>(alphamapWidth) * static_cast<std::size_t>(alphamapHeight);
    // The weights lie in one flat array, so 1,048,576 weights over 512 by 512 samples mean 4
    // layers. The zero test avoids dividing by zero.
    numTextures = samples == 0 ? 0 : static_cast<std::int32_t>(splatmapData.weights.size() / samples);
}

engine::Vector3 TerrainTextureDetector::ConvertToSplatMapCoordinate(const engine::Vector3& position) const {
    const engine::Terrain* t = terrain.Get();
    const engine::TerrainData* data = terrainData.Get();
    if (!t || !data) return engine::Vector3::Zero();
    // The terrain's position is its lowest corner in x and z. For a corner at x 100, a size of 200
    // and 512 samples, a point at x 150 lands on 0.25 * 512 = 128.
    const engine::Vector3 corner = t->GetTransform().GetPosition();
    const engine::Vector3 size = data->GetSize();
    return {(position.x - corner.x) / size.x * static_cast<float>(alphamapWidth), 0.0f,
            (position.z - corner.z) / size.z * static_cast<float>(alphamapHeight)};
}

int TerrainTextureDetector::GetActiveTextureId(const engine::Vector3& position) const {
    if (numTextures <= 0 || alphamapWidth <= 0 || alphamapHeight <= 0 || splatmapData.Empty()) return 0;
    const engine::Vector3 c = ConvertToSplatMapCoordinate(position);
    // Points on the far edges (or just outside, from a hit's rounding) read the nearest sample of the map.
    const int x = std::clamp(static_cast<int>(c.x), 0, alphamapWidth - 1);
    const int z = std::clamp(static_cast<int>(c.z), 0, alphamapHeight - 1);
    int best = 0;
    float bestWeight = 0.0f;
    for (int layer = 0; layer < numTextures; ++layer) {
        const float w = splatmapData.At(x, z, layer);
        // The strict comparison keeps the lower index on a tie: weights 0.4, 0.4 and 0.2 give
        // layer 0.
        if (w > bestWeight) {
            bestWeight = w;
            best = layer;
        }
    }
    return best;
}

engine::TerrainLayer* TerrainTextureDetector::GetActiveTerrainLayer(const engine::Vector3& position) const {
    const engine::TerrainData* data = terrainData.Get();
    if (!data) return nullptr;
    const auto id = static_cast<std::size_t>(GetActiveTextureId(position));
    // Index 0 also stands for no result, and the layer list is read live, so the index is checked
    // against its present size.
    return id < data->terrainLayers.size() ? data->terrainLayers[id].Get() : nullptr;
}

std::shared_ptr<engine::Texture2D> TerrainTextureDetector::GetActiveTexture(const engine::Vector3& position) const {
    const engine::TerrainLayer* layer = GetActiveTerrainLayer(position);
    return layer ? layer->diffuseTexture : nullptr;
}

} // namespace VeloranFPSRuntime::SystemModules
