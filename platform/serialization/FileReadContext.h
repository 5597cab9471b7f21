#pragma once
// The read context of one file: errors go to a LoadReport, references by id wait until every object of the file
// exists, asset references go to the AssetDatabase.

#include "platform/core/TypeRegistry.h"
#include "platform/serialization/FileIds.h"
#include "platform/serialization/LoadReport.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetDatabase;

class FileReadContext final : public ReadContext {
public:
    /// `report` and `assets` (may be null: asset references are then errors) must outlive the context.
    FileReadContext(std::string file, LoadReport& report, AssetDatabase* assets);

    /// Makes `object` the target of `id`; false, with an error at the current path, when the id is taken.
    bool DefineId(std::int64_t id, const Object& object);
    /// Records that `root` was placed as a copy of the prefab `assetId` (template root `prefab`).
    void DefineInstance(const Object& root, const std::string& assetId, const Object& prefab) {
        ids_.SetInstance(root, {assetId, prefab.GetId()});
    }
    void RequestReference(std::int64_t id, Assign assign) override;
    Object* FindAsset(const std::string& assetId) override;
    void AfterRead(std::function<void()> callback) override;
    /// Resolves the references asked for (errors at the paths that asked), then runs the after-read callbacks in
    /// the order they were asked for. Call once, when the whole file is read.
    void Finish();
    /// Reports each member of the object `json` that is not in `known`; `what` names the object in messages
    /// ("a component has no member 'x' (type, id, enabled, fields)").
    void CheckMembers(const Json& json, std::initializer_list<std::string_view> known, std::string_view what);
    /// The ids defined so far.
    const FileIds& Ids() const { return ids_; }
    /// The database that resolves asset references; may be null.
    AssetDatabase* Assets() const { return assets_; }

protected:
    void OnError(const std::string& path, const std::string& message) override;

private:
    struct Defined {
        ObjectId object;
        std::size_t pathStart, pathLength; // in definedPaths_: one buffer rather than a string per id
    };
    struct Pending {
        std::int64_t id;
        std::string path;
        Assign assign;
    };
    struct After {
        std::string path;
        std::function<void()> callback;
    };
    LoadReport& report_;
    AssetDatabase* assets_;
    std::unordered_map<std::int64_t, Defined> defined_;
    std::string definedPaths_;
    FileIds ids_;
    std::vector<Pending> pending_;
    std::vector<After> after_;
};

} // namespace engine
