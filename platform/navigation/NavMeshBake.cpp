/*
 * Keeps the folder and the build switch per engine, and turns a scene's mesh sources into files.
 * BakeSources takes each source's mesh, finds its path through Resolve and passes both to
 * WriteFile. Resolve reads the folder on each call, so SetAssetsFolder has to come before a bake
 * that relies on it.
 */
#include "platform/navigation/NavMeshBake.h"

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshSource.h"

#include <fstream>
#include <system_error>

namespace engine {

namespace {
struct BakeSettings {
    std::filesystem::path assetsFolder;
    bool buildFromScene = false;
};
PerEngine<BakeSettings> settings;
} // namespace

void NavMeshBake::SetAssetsFolder(std::filesystem::path folder) {
    settings.Get().assetsFolder = std::move(folder);
}

std::filesystem::path NavMeshBake::Resolve(const std::string& bakedFile) {
    const std::filesystem::path file(bakedFile);
    const std::filesystem::path& folder = settings.Get().assetsFolder;
    // With the folder "assets", "nav/a.bin" gives "assets/nav/a.bin".
    return file.is_absolute() || folder.empty() ? file : folder / file;
}

void NavMeshBake::SetBuildFromScene(bool on) {
    settings.Get().buildFromScene = on;
}

bool NavMeshBake::BuildsFromScene() {
    return settings.Get().buildFromScene;
}

bool NavMeshBake::WriteFile(const NavMeshData& mesh, const std::filesystem::path& file) {
    std::error_code error;
    // A bare file name has no folder to make, so error stays clear; a folder that already exists
    // is no error either.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        Log::Error("{0}: the folder for the baked navigation mesh cannot be made: {1}", file.string(), error.message());
        return false;
    }
    const std::vector<std::uint8_t> blob = mesh.ToBlob();
    // The suffix goes after the whole name, so the temporary file shares the target's folder and
    // the rename stays on one file system.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(blob.data()), static_cast<std::streamsize>(blob.size()));
        // Closing flushes the stream before the test, so one check covers a failed open, write or
        // flush.
        out.close();
        if (!out) {
            Log::Error("{0}: the baked navigation mesh cannot be written", file.string());
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        Log::Error("{0}: the baked navigation mesh cannot replace the old file: {1}", file.string(), error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

std::optional<std::vector<NavMeshBake::Baked>> NavMeshBake::BakeSources() {
    std::vector<Baked> baked;
    for (const NavMeshSource* source : GameObject::FindObjectsOfType<NavMeshSource>()) {
        if (source->bakedFile.empty()) continue;
        std::shared_ptr<NavMeshData> mesh = source->GetData();
        if (!mesh) mesh = source->Build();
        if (!mesh) return std::nullopt; // the builder has said why
        const std::filesystem::path file = Resolve(source->bakedFile);
        // The first failure ends the bake; files written for earlier sources stay replaced.
        if (!WriteFile(*mesh, file)) return std::nullopt;
        baked.push_back({file, mesh->TileCount(), mesh->PolygonCount()});
    }
    return baked;
}

} // namespace engine
