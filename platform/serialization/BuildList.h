#pragma once
// The scenes of the game in build order, from assets/build.json: {"scenes": ["Boot", "Menu", ...]}. Scene <Name>
// is assets/scenes/<Name>.scene.json; its build index is its position in the list.

#include "platform/serialization/LoadReport.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct BuildList {
    std::vector<std::string> scenes;
    /// Problems of the list: unreadable, malformed, names that are no strings or repeat, missing scene files.
    LoadReport report;

    /// Reads `listFile` (normally `assetsDir`/build.json), checking that every scene file exists under `assetsDir`.
    static BuildList Read(const std::filesystem::path& assetsDir, const std::filesystem::path& listFile);
    static BuildList Read(const std::filesystem::path& assetsDir) { return Read(assetsDir, assetsDir / "build.json"); }
    /// The file of scene `name`.
    static std::filesystem::path SceneFile(const std::filesystem::path& assetsDir, const std::string& name);
};

} // namespace engine
