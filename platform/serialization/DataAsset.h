#pragma once
// Shared designer data that is not part of a scene: items, level tables, mappings. Each lives in one
// assets/data/**.asset.json file, is loaded once by the AssetDatabase (which owns it) and is referred to with
// AssetRef<T> fields or {"$asset": id} handles.

#include "platform/core/Object.h"

#include <string>

namespace engine {

class DataAsset : public Object {
public:
    ~DataAsset() override;
    /// Registers DataAsset, the base every data asset type registers against (RegisterPlatformTypes calls it).
    static void RegisterType();
    /// The file's "assetId"; empty for an asset made in code.
    const std::string& GetAssetId() const { return assetId_; }

protected:
    DataAsset() = default;

private:
    friend class AssetDatabase;
    std::string assetId_;
};

} // namespace engine
