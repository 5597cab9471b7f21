// tessaryn-validate <assets dir>: checks every scene, prefab, data asset, input-action asset and the build list
// under the folder, prints every problem as "file: JSON path: message", and exits 1 when there is any (0 otherwise,
// 2 on bad usage).

#include "app/GameRegistration.h"
#include "platform/animation/AnimationAssetLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/model/ModelLibrary.h"

#include "platform/core/Engine.h"
#include "platform/gui/GuiFont.h"
#include "platform/log/Log.h"
#include "platform/serialization/FileValidators.h"
#include "platform/window/ImageFiles.h"

#include <iostream>
#include <string>
#include <string_view>

namespace {
constexpr const char* kUsage =
    "usage: tessaryn-validate ASSETS_DIR\n"
    "Checks every scene, prefab, data asset, input-action asset and the build list under ASSETS_DIR and prints\n"
    "each problem as \"file: JSON path: message\". Exits 0 when there is none, 1 when there is any, 2 on bad usage.\n";
} // namespace

int main(int argc, char** argv) {
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc != 2 || first.starts_with("-")) {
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
    // Fields that name textures (terrain layers) load them, so a missing or unreadable image is reported.
    engine::Texture2D::SetLoader(engine::ImageFiles::MakeLoader(argv[1]));
    // Font fields name files under the folder checked.
    engine::GuiFont::SetAssetsFolder(argv[1]);
    // Model, controller and avatar fields name files under the folder checked.
    engine::ModelLibrary::SetAssetsFolder(argv[1]);
    engine::AudioClip::SetAssetsFolder(argv[1]);
    engine::AnimationAssetLoader::SetAssetsFolder(argv[1]);
    const auto summary = engine::FileValidators::ValidateFolder(argv[1], std::cout);
    return summary.errors > 0 ? 1 : 0;
}
