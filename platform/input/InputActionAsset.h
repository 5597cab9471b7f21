#pragma once
// A set of action maps loaded from one *.inputactions.json file (format: docs/INPUT_FORMAT.md).
//
// Loaded actions start disabled; call Enable on the asset, a map or an action. To be updated every frame an
// asset is handed to the engine's InputSystem, which owns it from then on.

#include "platform/input/InputActionMap.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputActionAsset {
public:
    /// An empty asset. `source` is the file it came from (for messages); may be empty.
    explicit InputActionAsset(std::string name, std::string source = {});
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    /// Reads an asset file. Throws InputAssetError listing every problem as "<file>: <json path>: <what>",
    /// including a file that cannot be read and text that is not JSON (with line and column).
    static std::unique_ptr<InputActionAsset> LoadFile(const std::filesystem::path& path);
    /// Reads an asset from JSON text; `source` names it in messages. Throws InputAssetError as LoadFile.
    static std::unique_ptr<InputActionAsset> Parse(std::string_view json, const std::string& source);

    const std::string& Name() const { return name_; }
    /// The file the asset came from; empty when made in code.
    const std::string& Source() const { return source_; }

    /// Takes ownership of a map and returns it. Throws std::invalid_argument when the asset already has a map
    /// of that name, or the map belongs to another asset.
    InputActionMap& AddMap(std::unique_ptr<InputActionMap> map);
    /// The maps, in the order they were added.
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return maps_; }

    /// The map with exactly this name. When there is none: nullptr, or with throwIfNotFound an
    /// InputNotFoundError naming the asset, its file and the name, and listing the maps.
    InputActionMap* FindActionMap(std::string_view name, bool throwIfNotFound = false) const;
    /// An action by "Map/Action", or by its name alone (the first map that has it, in map order). When there is
    /// none: nullptr, or with throwIfNotFound an InputNotFoundError naming the asset, its file and the name.
    InputAction* FindAction(std::string_view nameOrPath, bool throwIfNotFound = false) const;

    /// Enables every action of every map.
    void Enable();
    /// Disables every action of every map (those under way send canceled).
    void Disable();
    /// True when any action is enabled.
    bool IsEnabled() const;

    /// Updates every map; the input system calls it at FrameBegin.
    void Update(const InputFrame& frame);

    /// "asset 'Player' (assets/input/Player.inputactions.json)" for messages.
    std::string Describe() const;

private:
    std::string name_;
    std::string source_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
};

/// Checks an action asset file as the loader does, and returns every problem found ("<file>: <json path>:
/// <what>"); empty when the file loads. The data-validation command runs it on each *.inputactions.json.
std::vector<std::string> ValidateInputActionsFile(const std::filesystem::path& path);

} // namespace engine
