// tessaryn-validate <assets dir>: checks every scene, prefab, data asset, input-action asset and the build list
// under the folder, prints every problem as "file: JSON path: message", and exits 1 when there is any (0 otherwise,
// 2 on bad usage). With --bake-navmesh it bakes the navigation meshes the named scenes load instead.

#include "app/GameRegistration.h"
#include "platform/animation/AnimationAssetLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/model/ModelLibrary.h"

#include "platform/core/Engine.h"
#include "platform/core/LayerNames.h"
#include "platform/gui/GuiFont.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/FileValidators.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/window/ImageFiles.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {
constexpr const char* kUsage =
    "usage: tessaryn-validate ASSETS_DIR\n"
    "       tessaryn-validate --bake-navmesh ASSETS_DIR SCENE...\n"
    "Checks every scene, prefab, data asset, input-action asset and the build list under ASSETS_DIR and prints\n"
    "each problem as \"file: JSON path: message\". Exits 0 when there is none, 1 when there is any, 2 on bad usage.\n"
    "With --bake-navmesh, loads each SCENE (ASSETS_DIR/scenes/SCENE.scene.json) as the game does, builds the\n"
    "navigation mesh of each of its NavMeshSources that names a bakedFile from the scene's geometry, and writes it\n"
    "to that file under ASSETS_DIR. Exits 1 when a scene cannot be loaded, names no baked file or a mesh fails.\n";

/// Bakes the navigation meshes of `scenes`, each loaded in `engine`; prints what was written. 0, or 1 after an error.
int BakeNavMeshes(engine::Engine& engine, const std::filesystem::path& assets, const std::vector<std::string>& scenes) {
    engine::Log::SetStderrEnabled(true);
    for (const std::string& problem : engine::LayerNames::Load((assets / "layers.json").string()))
        std::cerr << problem << "\n";
    if (const std::string fault = tessaryn::LoadInputActions(engine, assets); !fault.empty()) {
        std::cerr << "tessaryn-validate: " << fault << "\n";
        return 1;
    }
    engine::NavMeshBake::SetAssetsFolder(assets);
    engine::NavMeshBake::SetBuildFromScene(true);
    auto database = std::make_shared<engine::AssetDatabase>(assets);
    engine::SceneManager& manager = engine.GetSceneManager();
    for (const std::string& scene : scenes) {
        const std::filesystem::path file = assets / "scenes" / (scene + ".scene.json");
        if (!std::filesystem::is_regular_file(file)) {
            std::cerr << "tessaryn-validate: there is no scene file " << file.string() << "\n";
            return 1;
        }
        manager.AddScene(scene, std::make_shared<engine::SceneFileSource>(file, database));
        const engine::LogCapture errors;
        if (!manager.LoadSceneNow(scene)) {
            std::cerr << "tessaryn-validate: the scene '" << scene << "' could not be loaded\n";
            return 1;
        }
        // A mesh of a scene that did not load as written would not be the mesh of that scene.
        if (const auto count = errors.Messages(engine::LogType::Error).size(); count > 0) {
            std::cerr << "tessaryn-validate: the scene '" << scene << "' loaded with " << count
                      << " error(s) (above): nothing is baked\n";
            return 1;
        }
        const auto baked = engine::NavMeshBake::BakeSources();
        if (!baked) return 1; // the bake has logged why
        if (baked->empty()) {
            std::cerr << "tessaryn-validate: the scene '" << scene
                      << "' has no NavMeshSource that names a bakedFile: nothing to bake\n";
            return 1;
        }
        for (const auto& b : *baked)
            std::cout << "baked " << b.file.string() << ": " << b.tiles << " tiles, " << b.polygons << " polygons\n";
    }
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    const bool bake = first == "--bake-navmesh";
    if (bake && argc < 4) {
        std::cerr << "tessaryn-validate: --bake-navmesh needs an assets folder and at least one scene name\n"
                     "Run 'tessaryn-validate --help' for the usage.\n";
        return 2;
    }
    if (!bake && (argc != 2 || first.starts_with("-"))) {
        std::cerr << "tessaryn-validate: "
                  << (argc != 2 ? "give exactly one assets folder" : "unknown option '" + std::string(first) + "'")
                  << "\nRun 'tessaryn-validate --help' for the usage.\n";
        return 2;
    }
    // Every problem is printed once from the reports; the log would repeat them.
    engine::Log::SetStderrEnabled(false);
    if (const std::string fault = tessaryn::RegisterAllTypes(); !fault.empty()) {
        std::cerr << "tessaryn-validate: " << fault << "\n";
        return 1;
    }
    tessaryn::RegisterFileValidators();
    engine::Engine engine; // headless and deterministic: prefabs and scenes are built as templates
    const char* assets = argv[bake ? 2 : 1];
    // Fields that name textures (terrain layers) load them, so a missing or unreadable image is reported.
    engine::Texture2D::SetLoader(engine::ImageFiles::MakeLoader(assets));
    // Font fields name files under the folder checked.
    engine::GuiFont::SetAssetsFolder(assets);
    // Model, controller and avatar fields name files under the folder checked.
    engine::ModelLibrary::SetAssetsFolder(assets);
    engine::AudioClip::SetAssetsFolder(assets);
    engine::AnimationAssetLoader::SetAssetsFolder(assets);
    if (bake) return BakeNavMeshes(engine, assets, std::vector<std::string>(argv + 3, argv + argc));
    const auto summary = engine::FileValidators::ValidateFolder(assets, std::cout);
    return summary.errors > 0 ? 1 : 0;
}
