#pragma once
// Registers the model facility's types and installs its loaders (meshes and clips named in model files).

namespace engine {

/// Registers ModelInstance and installs ModelLibrary's loaders; call after RegisterRenderTypes and
/// RegisterAnimationTypes.
void RegisterModelTypes();

} // namespace engine
