#pragma once
// Checks of the files under an assets folder, one validator per kind of file, chosen by the end of the file name.
// Scenes, prefabs, data assets and the build list are known from the start; other facilities add their kinds with
// Register.

#include "platform/serialization/LoadReport.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class AssetDatabase;

/// What a validator gets besides its file.
struct ValidationContext {
    std::filesystem::path assetsDir;
    /// Every prefab and data asset of the folder; a validator may build them (each is built once).
    AssetDatabase& assets;
};

/// Checks one file; `file` is its name in messages. Returns the problems found.
using FileValidator =
    std::function<LoadReport(const std::filesystem::path& path, const std::string& file, ValidationContext& ctx)>;

class FileValidators {
public:
    /// Adds or replaces the validator for `suffix`: a suffix starting with "." matches every file name that ends
    /// with it (".scene.json"); any other matches that exact file name ("build.json").
    static void Register(std::string suffix, FileValidator validator);
    /// The validator of the longest suffix that matches `fileName`; nullptr when none does.
    static const FileValidator* Find(std::string_view fileName);

    struct Summary {
        std::size_t checked = 0;
        std::size_t skipped = 0;
        std::size_t errors = 0;
    };
    /// Checks every file under `assetsDir`, in path order, writing each error and each skipped file to `out`, then
    /// a summary line. Scenes and prefabs are built as templates, so a running engine is needed and no game code
    /// (Awake and after) runs; every registered type the files name must be registered first.
    static Summary ValidateFolder(const std::filesystem::path& assetsDir, std::ostream& out);
};

} // namespace engine
