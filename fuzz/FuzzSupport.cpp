/*
 * Gives the fuzz harnesses one-time setup, a scratch folder per process and a way to run raw bytes
 * through the file validators. ValidateAsAssetFiles ties these together: it empties the folder,
 * writes the input under each name and validates the result in a new engine.
 */
#include "fuzz/FuzzSupport.h"

#include "app/GameRegistration.h"

#include "platform/core/Engine.h"
#include "platform/gui/GuiFont.h"
#include "platform/log/Log.h"
#include "platform/serialization/FileValidators.h"
#include "platform/window/ImageFiles.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tessfuzz {

namespace fs = std::filesystem;

namespace {
fs::path ProcessFolder() {
    static const fs::path folder = [] {
        // The path is built again here because this handler is registered before the static is
        // complete, so it runs after the static has been destroyed.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("tess-fuzz-" + std::to_string(getpid())), ec);
        });
        return fs::temp_directory_path() / ("tess-fuzz-" + std::to_string(getpid()));
    }();
    return folder;
}
} // namespace

void Setup() {
    // The static's initialiser runs on the first call only, so harnesses may call this for every
    // input.
    static const bool done = [] {
        engine::Log::SetStderrEnabled(false);
        tessaryn::RegisterAllTypes();
        tessaryn::RegisterFileValidators();
        return true;
    }();
    (void)done;
}

fs::path FreshFolder(const std::string& name) {
    const fs::path folder = ProcessFolder() / name;
    std::error_code ec;
    // Removal errors are ignored, but failing to create the folder throws.
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    return folder;
}

void WriteFile(const fs::path& path, Bytes bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ValidateAsAssetFiles(std::initializer_list<const char*> relativePaths, Bytes bytes) {
    Setup();
    const fs::path assets = FreshFolder("assets");
    for (const char* relative : relativePaths)
        WriteFile(assets / relative, bytes);
    // The loader and font folder are set before validation so that lookups go to this input's
    // files.
    engine::Texture2D::SetLoader(engine::ImageFiles::MakeLoader(assets.string()));
    engine::GuiFont::SetAssetsFolder(assets);
    engine::Engine engine; // headless and deterministic
    std::ostringstream out;
    engine::FileValidators::ValidateFolder(assets, out);
}

} // namespace tessfuzz
