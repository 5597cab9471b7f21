#pragma once
// Reads *.inputactions.json into an asset, collecting every problem instead of stopping at the first.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class InputAction;
class InputActionAsset;
} // namespace engine

namespace engine::detail {

/// The asset, or nullptr when `errors` gained entries ("<source>: <json path>: <what>").
std::unique_ptr<InputActionAsset> ReadInputActions(std::string_view json, const std::string& source,
                                                   std::vector<std::string>& errors);
/// As ReadInputActions, from a file; an unreadable file is one error.
std::unique_ptr<InputActionAsset> ReadInputActionsFile(const std::filesystem::path& path,
                                                       std::vector<std::string>& errors);

/// One action as an asset file writes it (name, type, valueType, interaction, bindings), standing alone; nullptr
/// when `errors` gained entries ("<json path inside the action>: <what>", "(root)" for the action itself).
std::unique_ptr<InputAction> ReadInputAction(const nlohmann::json& value, std::vector<std::string>& errors);

} // namespace engine::detail
