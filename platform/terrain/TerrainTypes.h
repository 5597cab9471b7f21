#pragma once
// Registration of the terrain types, so that data and scene files can name them.

namespace engine {

/// Registers TerrainLayer and TerrainData (data assets) and the Terrain component, after the bases they derive from
/// (the platform's DataAsset and Behaviour, the render model's TerrainSurface). Safe to call more than once.
void RegisterTerrainTypes();

} // namespace engine
