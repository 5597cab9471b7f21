/*
 * Sorts the problems met while reading a data file into unresolved references and wrong shapes.
 * FindAsset notes the path of the reference it looks up, and OnError compares each reported path
 * with it; only the others are counted.
 */
#include "gamedata/files/DataReadContext.h"

#include "platform/core/EngineContext.h"
#include "platform/log/Log.h"
#include "platform/serialization/AssetDatabase.h"

#include <utility>

namespace Quorvane {

namespace {
engine::PerEngine<std::weak_ptr<engine::AssetDatabase>> database; // each engine reads with its own

std::weak_ptr<engine::AssetDatabase>& Database() {
    return database.Get();
}
} // namespace

DataReadContext::DataReadContext(std::string file) : ReadContext(std::move(file)) {}

void DataReadContext::SetAssetDatabase(const std::shared_ptr<engine::AssetDatabase>& assets) {
    Database() = assets;
}

engine::Object* DataReadContext::FindAsset(const std::string& assetId) {
    // The engine reports a failed or mismatched resolution at this same path; OnError recognises it by the path.
    assetPath_ = GetPath();
    // Stays set after the return, so an error reported later at the same path still counts as a
    // reference problem.
    resolvingAsset_ = true;
    const std::shared_ptr<engine::AssetDatabase> assets = Database().lock();
    if (!assets) {
        engine::Log::Warning("{0}: {1}: asset '{2}' cannot be resolved: no asset database is set; it reads as none",
                             GetFile(), GetPath(), assetId);
        return nullptr;
    }
    return assets->Resolve(assetId, *this);
}

void DataReadContext::OnError(const std::string& path, const std::string& message) {
    // The path starts out empty, so without the flag an error at an empty path would match before
    // any reference was looked up.
    if (resolvingAsset_ && path == assetPath_) {
        engine::Log::Warning("{0}: {1}: {2}; the reference reads as none", GetFile(), path, message);
        return;
    }
    ++shapeErrors_;
    engine::Log::Warning("{0}: {1}: {2}", GetFile(), path, message);
}

} // namespace Quorvane
