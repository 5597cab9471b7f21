#pragma once
// A scene built from a scene file (assets/scenes/<Name>.scene.json).

#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/serialization/FileIds.h"
#include "platform/serialization/LoadReport.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class AssetDatabase;

class SceneFileSource final : public SceneSource {
public:
    /// `assets` resolves the file's {"$asset": id} references (null: they are errors); the source shares it.
    explicit SceneFileSource(std::filesystem::path path, std::shared_ptr<AssetDatabase> assets = nullptr);

    /// Reads and parses the file (the slow part of a load); always done in one call.
    bool Prepare(float& progress) override;
    /// Makes the objects, components and fields, then resolves references and runs OnAfterDeserialize; Awake and
    /// OnEnable follow when the engine's creation batch closes. Errors are logged and kept in GetReport().
    void Build(Scene& scene) override;
    void Release() override { document_.reset(); }

    /// Builds the file's objects as templates (never awake) and destroys them again: a check of the file
    /// without running any game code. Needs a running engine.
    static LoadReport Check(const std::filesystem::path& path, AssetDatabase* assets);

    /// The problems of the last load.
    const LoadReport& GetReport() const { return report_; }
    /// The ids of the objects and components of the last build, for writing the scene back.
    const FileIds& GetIds() const { return ids_; }
    /// The file as named in messages.
    const std::string& GetFile() const { return file_; }
    /// Objects made by the last build.
    std::size_t GetObjectCount() const { return objectCount_; }

private:
    std::filesystem::path path_;
    std::string file_;
    std::shared_ptr<AssetDatabase> assets_;
    std::optional<Json> document_;
    LoadReport report_;
    FileIds ids_;
    std::size_t objectCount_ = 0;
};

} // namespace engine
