#pragma once
// Baked navigation mesh files: where a scene's NavMeshSource finds the file it names, and the bake that builds
// each such source's mesh from its scene's geometry and writes the file, so a level loads its mesh instead of
// building it at every start. The file is NavMeshData::ToBlob's blob.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class NavMeshData;

class NavMeshBake {
public:
    /// The folder that relative `NavMeshSource::bakedFile` paths are read from and baked to, for the current
    /// engine (the executables give their assets folder); empty, the default, leaves them relative to the working
    /// folder.
    static void SetAssetsFolder(std::filesystem::path folder);
    /// `bakedFile` under the assets folder; an absolute path as it is.
    static std::filesystem::path Resolve(const std::string& bakedFile);

    /// While on (per engine; off by default), sources build from their scene even when they name a baked file:
    /// a bake loads its scene so, and then neither needs nor trusts the file it is about to replace.
    static void SetBuildFromScene(bool on);
    static bool BuildsFromScene();

    /// Writes `mesh` to `file`, making its folder; the old file is replaced whole (the new one is written beside
    /// it, then renamed over it). False after an error naming the file.
    static bool WriteFile(const NavMeshData& mesh, const std::filesystem::path& file);

    struct Baked {
        std::filesystem::path file;
        int tiles = 0;
        int polygons = 0;
    };
    /// Writes the mesh of every active NavMeshSource of the current engine that names a baked file to that file
    /// (built from the scene when the source has none yet). Nothing, after an error naming the source or the file,
    /// when a mesh cannot be built or written; an empty list when no source names a file.
    static std::optional<std::vector<Baked>> BakeSources();
};

} // namespace engine
