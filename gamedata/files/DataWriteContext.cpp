/*
 * Turns a referenced object into an asset id through a runtime type check, and logs a problem met
 * while writing as a warning rather than throwing.
 */
#include "gamedata/files/DataWriteContext.h"

#include "platform/log/Log.h"
#include "platform/serialization/DataAsset.h"

#include <utility>

namespace Quorvane {

DataWriteContext::DataWriteContext(std::string file) : WriteContext(std::move(file)) {}

std::string DataWriteContext::AssetIdOf(const engine::Object& object) {
    if (const auto* asset = dynamic_cast<const engine::DataAsset*>(&object)) return asset->GetAssetId();
    return {};
}

void DataWriteContext::OnError(const std::string& path, const std::string& message) {
    engine::Log::Warning("{0}: {1}: {2}; written as null", GetFile(), path, message);
}

} // namespace Quorvane
