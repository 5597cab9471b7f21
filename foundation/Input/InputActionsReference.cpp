#include "foundation/Input/InputActionsReference.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

#include <filesystem>

namespace VeloranFPSRuntime::SystemModules {

namespace {
/// Whether an asset loaded from `source` is the file the data names as `path`.
bool SameFile(const std::string& source, const std::string& path) {
    const std::string s = std::filesystem::path(source).lexically_normal().generic_string();
    const std::string p = std::filesystem::path(path).lexically_normal().generic_string();
    if (s == p) return true;
    return s.size() > p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0 && s[s.size() - p.size() - 1] == '/';
}
} // namespace

engine::InputActionAsset* InputActionsReference::Resolve() {
    if (asset_ || path_.empty()) return asset_;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    auto& input = engine->GetService<engine::InputSystem>();
    for (const auto& asset : input.Assets())
        if (SameFile(asset->Source(), path_)) return asset_ = asset.get();
    asset_ = &input.LoadAsset(path_);
    return asset_;
}

} // namespace VeloranFPSRuntime::SystemModules

namespace engine {

Json FieldCodec<VeloranFPSRuntime::SystemModules::InputActionsReference>::Write(const Reference& v, WriteContext&) {
    if (!v.GetPath().empty()) return v.GetPath();
    // An asset made in code has no path of its own; name its source when it came from a file.
    if (const auto* asset = v.GetAsset(); asset && !asset->Source().empty()) return asset->Source();
    return nullptr;
}

void FieldCodec<VeloranFPSRuntime::SystemModules::InputActionsReference>::Read(Reference& v, const Json& j,
                                                                               ReadContext& ctx) {
    if (j.is_null())
        v = Reference();
    else if (j.is_string() && !j.get_ref<const std::string&>().empty())
        v = Reference(j.get<std::string>());
    else
        detail::ExpectedError(ctx, "null or the path of an input-action asset", j);
}

} // namespace engine
