#pragma once
// Writes scenes, prefabs and data assets back to their JSON form. Every registered field is written, so a file
// that lists every field (in the written form, see docs/DATA_FORMAT.md) reads back and writes out the same.

#include "platform/core/TypeRegistry.h"
#include "platform/serialization/FileIds.h"
#include "platform/serialization/LoadReport.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

class AssetDatabase;
class DataAsset;
class GameObject;
class Scene;
class FileWriteContext;

struct WriteResult {
    Json json;
    /// Values that could not be written (they are written as null or left out), named by file and path.
    LoadReport report;
};

class SceneWriter {
public:
    /// `assets` (may be null) names the shared assets that fields refer to; it must outlive the writer.
    explicit SceneWriter(const AssetDatabase* assets = nullptr) : assets_(assets) {}

    /// The scene's root objects. `ids` (usually the ones the scene was loaded with) keeps the file's ids; objects
    /// without one get new ids. `file` names the file in messages. An object placed from a prefab (as `ids`
    /// records) is written as a placed prefab while its copy of the prefab is unchanged and nothing refers into
    /// it but to its root; otherwise it is written out whole.
    WriteResult WriteScene(const Scene& scene, const std::string& file, const FileIds* ids = nullptr) const;
    /// A prefab: one object tree with its asset id.
    WriteResult WritePrefab(const GameObject& root, const std::string& assetId, const std::string& file,
                            const FileIds* ids = nullptr) const;
    /// A data asset: its type, asset id and fields.
    WriteResult WriteAsset(const DataAsset& asset, const std::string& file) const;

private:
    Json WriteObject(const GameObject& go, FileWriteContext& ctx) const;
    Json WriteInstance(const GameObject& go, const std::string& assetId, const GameObject& prefab,
                       FileWriteContext& ctx) const;
    /// The objects under `roots` placed from a prefab whose copy still matches the prefab, with their prefab.
    std::vector<std::pair<const GameObject*, const GameObject*>>
    UnchangedInstances(const std::vector<const GameObject*>& roots, const FileIds& ids) const;
    /// The components and the first `children` children of `go` as written, for comparing a copy with its prefab.
    Json PrefabPart(const GameObject& go, std::size_t children) const;

    const AssetDatabase* assets_;
};

} // namespace engine
