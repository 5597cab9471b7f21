// tessaryn-validate <assets dir>: checks every scene, prefab, data asset, input-action asset and the build list
// under the folder, prints every problem as "file: JSON path: message", and exits 1 when there is any (0 otherwise,
// 2 on bad usage).

#include "app/GameRegistration.h"

#include "platform/core/Engine.h"
#include "platform/gui/GuiFont.h"
#include "platform/log/Log.h"
#include "platform/serialization/FileValidators.h"
#include "platform/window/ImageFiles.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tessaryn-validate <assets dir>\n";
        return 2;
    }
    // Every problem is printed once from the reports; the log would repeat them.
    engine::Log::SetStderrEnabled(false);
    tessaryn::RegisterAllTypes();
    tessaryn::RegisterFileValidators();
    engine::Engine engine; // headless and deterministic: prefabs and scenes are built as templates
    // Fields that name textures (terrain layers) load them, so a missing or unreadable image is reported.
    engine::Texture2D::SetLoader(engine::ImageFiles::MakeLoader(argv[1]));
    // Font fields name files under the folder checked.
    engine::GuiFont::SetAssetsFolder(argv[1]);
    const auto summary = engine::FileValidators::ValidateFolder(argv[1], std::cout);
    return summary.errors > 0 ? 1 : 0;
}
