#pragma once
// A component field that names an input-action asset file ("assets/input/Player.inputactions.json"). The engine's
// input system owns the assets; every reference to the same file shares the one asset it holds, which is loaded on
// the first reference that asks for it.
//
// In files the field is the path as a string, or null for none.

#include "platform/core/TypeRegistry.h"
#include "platform/input/InputActionAsset.h"

#include <string>

namespace VeloranFPSRuntime::SystemModules {

class InputActionsReference {
public:
    /// Names no asset.
    InputActionsReference() = default;
    /// Names the asset file `path`, resolved on first use.
    explicit InputActionsReference(std::string path) : path_(std::move(path)) {}
    /// Refers to an asset made in code (owned by the engine's input system, which outlives every component).
    explicit InputActionsReference(engine::InputActionAsset& asset) : asset_(&asset) {}

    /// The file as written in the data; empty for an asset made in code or none.
    const std::string& GetPath() const { return path_; }
    /// True when neither a file nor an asset is named.
    bool IsEmpty() const { return path_.empty() && !asset_; }
    /// The asset found or given so far, without resolving; nullptr before the first Resolve of a file.
    engine::InputActionAsset* GetAsset() const { return asset_; }

    /// The asset: the one already found or given; else the one the running engine's input system holds from the
    /// same file (its source equal to the path, or ending in "/" + path); else loaded now from the path (relative
    /// paths from the working folder) and kept by the input system. nullptr when none is named or no engine runs.
    /// Throws engine::InputAssetError, naming the file, when it cannot be loaded.
    engine::InputActionAsset* Resolve();

private:
    std::string path_;
    engine::InputActionAsset* asset_ = nullptr; // owned by the input system
};

} // namespace VeloranFPSRuntime::SystemModules

namespace engine {

template <> struct FieldCodec<VeloranFPSRuntime::SystemModules::InputActionsReference> {
    using Reference = VeloranFPSRuntime::SystemModules::InputActionsReference;
    static Json Write(const Reference& v, WriteContext& ctx);
    static void Read(Reference& v, const Json& j, ReadContext& ctx);
};

} // namespace engine
