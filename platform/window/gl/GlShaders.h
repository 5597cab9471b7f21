#pragma once
// The GLSL sources of the window layer's programs (GLSL 330 core). Attribute names follow GlProgram's locations.

#include <string>
#include <string_view>

namespace engine::shaders {

/// A lit fragment shader: the shared lighting (version line, light and shadow uniforms, Shadow() and Lighting(n),
/// which read the inputs vWorld and vShadow of kMeshVertex) followed by `body`.
std::string LitFragment(std::string_view body);

/// Meshes: lit (directional, point and spot lights, one shadow map) or unlit, textured, vertex-coloured, with
/// cutout and emission. The fragment shader is a body for LitFragment.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Skinned meshes: kMeshVertex's outputs from positions and normals blended by up to four bones of a palette
/// (uBones, mesh space to world space per bone; kMaxBones of them), drawn with kMeshFragment.
extern const char* const kSkinnedMeshVertex;
/// Depth only, for skinned shadow casters.
extern const char* const kSkinnedShadowVertex;
/// Terrains, drawn with kMeshVertex: up to eight layers tiled across the terrain and blended by two splat maps, lit
/// as meshes are. A body for LitFragment.
extern const char* const kTerrainFragment;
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
