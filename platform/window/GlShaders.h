#pragma once
// The GLSL sources of the window layer's programs (GLSL 330 core). Attribute names follow GlProgram's locations.

namespace engine::shaders {

/// Meshes: lit (directional, point and spot lights, one shadow map) or unlit, textured, vertex-coloured, with
/// cutout and emission.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Depth only, for the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// Streamed geometry: texture x vertex colour x tint. Serves UI, text, ribbons, particles, lines and the GUI.
extern const char* const kBatchVertex;
extern const char* const kBatchFragment;
/// A vertical sky gradient behind everything, from the camera's view directions.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// A full-viewport pass that blends a copied image toward grey.
extern const char* const kSaturationVertex;
extern const char* const kSaturationFragment;
/// Decals: a box drawn over the scene that paints what the depth buffer shows inside it.
extern const char* const kDecalVertex;
extern const char* const kDecalFragment;

} // namespace engine::shaders
