/*
 * Reads the build list, logs its problems and adds one scene source per listed name; a source
 * reads its scene file later, in Prepare.
 */
#include "platform/serialization/SceneFiles.h"

#include "platform/core/Scene.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/BuildList.h"
#include "platform/serialization/SceneFileSource.h"

namespace engine {

int RegisterBuildScenes(SceneManager& scenes, const std::filesystem::path& assetsDir,
                        std::shared_ptr<AssetDatabase> assets) {
    const BuildList list = BuildList::Read(assetsDir);
    list.report.Log();
    // Made once, before the loop, so that the sources share one database, which their shared
    // pointers keep alive.
    if (!assets) assets = std::make_shared<AssetDatabase>(assetsDir);
    for (const std::string& name : list.scenes)
        scenes.AddScene(name, std::make_shared<SceneFileSource>(BuildList::SceneFile(assetsDir, name), assets));
    return static_cast<int>(list.scenes.size());
}

} // namespace engine
