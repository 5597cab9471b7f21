#pragma once
// The models of the running game, each file read once and shared (kept until Clear). Relative paths are under the
// assets folder ("models/soldier.glb"). Also the bridges that let other files name what lives in a model file:
//   - meshes: "models/crate.glb" (its first mesh) or "models/crate.glb#Crate" (the mesh named Crate), wherever a
//     file names a mesh (MeshFilter.sharedMesh, SkinnedMeshRenderer.sharedMesh);
//   - clips: an animator controller's "clips" list entry "../models/soldier.glb" (every clip of the model) or
//     "../models/soldier.glb#Walk" (one clip), relative to the controller's folder (docs/ANIMATION_FORMAT.md).

#include "platform/core/TypeRegistry.h"
#include "platform/model/Model.h"
#include "platform/model/ModelReader.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class ModelLibrary {
public:
    /// Where relative paths are read from; clears the models read so far.
    static void SetAssetsFolder(std::filesystem::path folder);
    static std::filesystem::path GetAssetsFolder();

    /// The model at `path` (relative to the assets folder, or absolute), read on first request; null, with the
    /// errors logged, when it does not read.
    static std::shared_ptr<const Model> Load(const std::string& path);
    /// As Load, with the errors returned instead of logged (and nothing kept for a file that fails).
    static ModelReadResult TryLoad(const std::string& path);
    /// Forgets every model (objects made from them keep their meshes and materials).
    static void Clear();

    /// Installs the mesh loader and the controllers' clip source (RegisterModelTypes calls it).
    static void InstallLoaders();
};

/// Models in files: the path as given to ModelLibrary::Load (the model's source relative to the assets folder), or
/// null. Copies share the model.
template <> struct FieldCodec<std::shared_ptr<const Model>> {
    static Json Write(const std::shared_ptr<const Model>& v, WriteContext& ctx);
    static void Read(std::shared_ptr<const Model>& v, const Json& j, ReadContext& ctx);
    static void Copy(std::shared_ptr<const Model>& to, const std::shared_ptr<const Model>& from) { to = from; }
};

} // namespace engine
