#pragma once
// The game's scenes from its assets folder: what the executable calls at start-up.

#include <filesystem>
#include <memory>

namespace engine {

class AssetDatabase;
class SceneManager;

/// Adds every scene of `assetsDir`/build.json to `scenes`, in order, each a SceneFileSource for
/// `assetsDir`/scenes/<Name>.scene.json sharing `assets` (one is made for `assetsDir` when null). A listed scene whose
/// file is missing is still added, so build indexes keep their positions. Problems of the list are logged (see
/// BuildList for them as a report). Returns the number of scenes added.
int RegisterBuildScenes(SceneManager& scenes, const std::filesystem::path& assetsDir,
                        std::shared_ptr<AssetDatabase> assets = nullptr);

} // namespace engine
