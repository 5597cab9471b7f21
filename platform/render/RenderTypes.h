#pragma once
// Registration of the render components and their records, so that scene and prefab files can name them and
// Instantiate copies them with their settings.

namespace engine {

/// Registers every render component (Camera, Light, RenderSettings, MeshFilter, MeshRenderer, LineRenderer,
/// TrailRenderer, ParticleSystem, DecalProjector, PostProcessVolume, PlayableDirector, Target, OffScreenIndicator),
/// the terrains' base TerrainSurface, the records and enums their fields use, Material and the RenderTextureAsset data
/// asset. Registers the platform types (Component, Behaviour, DataAsset) too when nobody has yet. Safe to call more
/// than once.
void RegisterRenderTypes();

} // namespace engine
