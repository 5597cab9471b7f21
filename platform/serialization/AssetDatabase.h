#pragma once
// The shared assets under an assets folder: data assets (**.asset.json) and prefabs (**.prefab.json), by asset id.
//
// The folder is scanned once, when the database is made. Each asset is built on its first request and then shared:
// the database owns it (data assets directly, prefab templates through the engine) and every request for the same
// id gets the same instance. Users hold AssetRef<T> (or Handle<T>) fields, which read empty once the database or
// the engine is gone. A prefab whose template went with an engine is built again for the next engine.

#include "platform/core/Handle.h"
#include "platform/serialization/AssetRef.h"
#include "platform/serialization/DataAsset.h"
#include "platform/serialization/FileIds.h"
#include "platform/serialization/LoadReport.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class ReadContext;

class AssetDatabase {
public:
    /// Indexes the asset files under `assetsDir`. Files are named in messages as `assetsDir` / relative path.
    /// Problems found (unreadable or malformed files, missing or duplicate asset ids) are logged and kept per file.
    explicit AssetDatabase(std::filesystem::path assetsDir);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    /// The data asset `assetId` as a T, built on first request; an empty ref, with a logged error, when the id is
    /// unknown, the asset is broken or it is no T.
    template <class T> AssetRef<T> Load(const std::string& assetId) {
        Object* o = Request(assetId, "code");
        T* t = o ? dynamic_cast<T*>(o) : nullptr;
        if (o && !t) LogMismatch(assetId, *o, detail::TypeNameOf<T>());
        return AssetRef<T>(t);
    }
    /// The template root of prefab `assetId`, built on first request (needs a running engine); nullptr, with a
    /// logged error, when unknown or broken.
    GameObject* LoadPrefab(const std::string& assetId);
    /// Resolves {"$asset": id} for a file being read: errors go to `asker` at its current path.
    Object* Resolve(const std::string& assetId, ReadContext& asker);
    /// Builds the asset stored in `file` (a name as in messages); false when the file holds no usable asset.
    bool LoadFile(const std::string& file);

    /// The asset id of a data asset or prefab template root of this database (or one of the root's components);
    /// empty for anything else.
    std::string AssetIdOf(const Object& object) const;
    std::vector<std::string> AssetIds() const;
    /// The file that holds `assetId`, or empty.
    std::string FileOf(const std::string& assetId) const;
    /// The ids of the objects and components of a built prefab, for writing it back; nullptr when not built.
    const FileIds* IdsOf(const std::string& assetId) const;
    /// The problems found in one file so far (scan and build); empty for files the database does not hold.
    const LoadReport& ReportOf(const std::string& file) const;
    const std::filesystem::path& GetFolder() const { return folder_; }

private:
    enum class Kind { Data, Prefab };
    enum class State { Indexed, Building, Built, Failed };
    struct Entry {
        Kind kind = Kind::Data;
        std::string id;
        std::string file;
        std::filesystem::path path;
        std::optional<Json> document; // kept from the scan until the asset is built
        State state = State::Indexed;
        std::size_t scanErrors = 0;
        std::unique_ptr<DataAsset> asset;
        Handle<GameObject> root;
        FileIds ids;
    };

    void Scan();
    void Index(const std::filesystem::path& path, Kind kind);
    /// The built asset of `entry`, building it if needed; nullptr when it cannot be.
    Object* Build(Entry& entry);
    void BuildData(Entry& entry, LoadReport& report);
    void BuildPrefab(Entry& entry, LoadReport& report);
    Object* Request(const std::string& assetId, const std::string& asker);
    void LogMismatch(const std::string& assetId, const Object& asset, const std::string& wanted) const;

    std::filesystem::path folder_;
    std::map<std::string, Entry> entries_;        // by asset id; nodes are stable
    std::map<std::string, std::string> idOfFile_; // file -> asset id
    std::map<std::string, LoadReport> reports_;   // by file
    std::unordered_map<std::uint64_t, std::string> idOfObject_;
};

} // namespace engine
