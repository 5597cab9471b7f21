/*
 * Builds a set of action maps from JSON or by hand, finds maps and actions in it by name, and
 * passes enabling, disabling and the per-frame update on to each map. Loading goes through a
 * reader that collects problems in a list, and an asset is handed out only when that list is
 * empty. Maps are held by pointer in the order they were added, and that order decides lookups by
 * bare action name as well as the order of updates and callbacks.
 */
#include "platform/input/InputActionAsset.h"

#include "platform/input/InputErrors.h"
#include "platform/input/detail/InputActionReader.h"

#include <stdexcept>

namespace engine {

InputActionAsset::InputActionAsset(std::string name, std::string source)
    : name_(std::move(name)), source_(std::move(source)) {}

std::unique_ptr<InputActionAsset> InputActionAsset::LoadFile(const std::filesystem::path& path) {
    std::vector<std::string> errors;
    auto asset = detail::ReadInputActionsFile(path, errors);
    // Thrown after the reader has finished, so one exception carries all the problems it
    // collected; whatever asset was built is discarded.
    if (!errors.empty()) throw InputAssetError(std::move(errors));
    return asset;
}

std::unique_ptr<InputActionAsset> InputActionAsset::Parse(std::string_view json, const std::string& source) {
    std::vector<std::string> errors;
    auto asset = detail::ReadInputActions(json, source, errors);
    if (!errors.empty()) throw InputAssetError(std::move(errors));
    return asset;
}

std::vector<std::string> ValidateInputActionsFile(const std::filesystem::path& path) {
    std::vector<std::string> errors;
    // Only the error list matters, so the returned asset is dropped. Using the same reader as
    // LoadFile keeps the two in agreement on which files are valid.
    detail::ReadInputActionsFile(path, errors);
    return errors;
}

InputActionMap& InputActionAsset::AddMap(std::unique_ptr<InputActionMap> map) {
    // The map is taken by value, so one that is refused is destroyed as the exception leaves.
    if (!map) throw std::invalid_argument(Describe() + ": cannot add a null map");
    if (map->asset_) throw std::invalid_argument(Describe() + ": map '" + map->Name() + "' belongs to another asset");
    if (FindActionMap(map->Name()))
        throw std::invalid_argument(Describe() + " already has a map named '" + map->Name() + "'");
    map->asset_ = this;
    maps_.push_back(std::move(map));
    // The map itself sits on the heap, so this reference stays valid when maps_ grows.
    return *maps_.back();
}

std::string InputActionAsset::Describe() const {
    return "asset '" + name_ + "'" + (source_.empty() ? std::string() : " (" + source_ + ")");
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name, bool throwIfNotFound) const {
    for (const auto& map : maps_)
        if (map->Name() == name) return map.get();
    if (!throwIfNotFound) return nullptr;
    // Two maps Player and Menu are listed as 'Player', 'Menu'.
    std::string known;
    for (const auto& map : maps_)
        known += (known.empty() ? "'" : ", '") + map->Name() + "'";
    throw InputNotFoundError("input action map '" + std::string(name) + "' not found in " + Describe() + "; it has " +
                             (known.empty() ? std::string("no maps") : known));
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrPath, bool throwIfNotFound) const {
    // Map and action names cannot contain '/', so a slash always marks a path: "Player/Jump" looks
    // for Jump in the map Player and does not fall back to other maps.
    const std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        // Both lookups run without throwing so that the error below can quote the whole path and
        // say whether the map was the missing part.
        const InputActionMap* map = FindActionMap(nameOrPath.substr(0, slash));
        if (InputAction* action = map ? map->FindAction(nameOrPath.substr(slash + 1)) : nullptr) return action;
        if (!throwIfNotFound) return nullptr;
        throw InputNotFoundError("input action '" + std::string(nameOrPath) + "' not found in " + Describe() +
                                 (map ? "" : ": it has no map '" + std::string(nameOrPath.substr(0, slash)) + "'"));
    }
    // If two maps have an action of this name, the one in the later map is reachable only by its
    // path.
    for (const auto& map : maps_)
        if (InputAction* action = map->FindAction(nameOrPath)) return action;
    if (!throwIfNotFound) return nullptr;
    throw InputNotFoundError("input action '" + std::string(nameOrPath) + "' not found in any map of " + Describe());
}

void InputActionAsset::Enable() {
    for (const auto& map : maps_)
        map->Enable();
}

void InputActionAsset::Disable() {
    // Maps are disabled one after another, so a canceled callback from one map can still find
    // later maps enabled.
    for (const auto& map : maps_)
        map->Disable();
}

bool InputActionAsset::IsEnabled() const {
    for (const auto& map : maps_)
        if (map->IsEnabled()) return true;
    return false;
}

void InputActionAsset::Update(const InputFrame& frame) {
    // By index, as a callback may add a map while this runs; the size is read again each round, so
    // the new map is updated in the same frame.
    for (std::size_t i = 0; i < maps_.size(); ++i)
        maps_[i]->Update(frame);
}

} // namespace engine
