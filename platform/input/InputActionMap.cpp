/*
 * Keeps a named, ordered group of actions, each owned by the map, and forwards enabling, disabling
 * and updates to them in the order they were added. AddAction gives the action a pointer back to
 * its map, from which the action builds its full name, and the asset does the same for the map,
 * which lets error messages name the whole chain. The map stores no enabled state of its own: it
 * is worked out from the actions.
 */
#include "platform/input/InputActionMap.h"

#include "platform/input/InputActionAsset.h"
#include "platform/input/InputErrors.h"

#include <stdexcept>

namespace engine {

InputActionMap::InputActionMap(std::string name) : name_(std::move(name)) {
    if (name_.empty()) throw std::invalid_argument("input action map: a map needs a name");
    // FindAction on the asset splits a path at its first '/', so a slash in a map name would make
    // that map's actions unreachable by path.
    if (name_.find('/') != std::string::npos)
        throw std::invalid_argument("input action map '" + name_ +
                                    "': a name may not contain '/' (it separates the map from the action)");
}

InputAction& InputActionMap::AddAction(std::unique_ptr<InputAction> action) {
    if (!action) throw std::invalid_argument(Describe() + ": cannot add a null action");
    if (action->map_)
        throw std::invalid_argument(Describe() + ": action '" + action->FullName() + "' belongs to another map");
    // Names are unique within a map, so the first match in FindAction is the only one.
    if (FindAction(action->Name()))
        throw std::invalid_argument(Describe() + " already has an action named '" + action->Name() + "'");
    action->map_ = this;
    actions_.push_back(std::move(action));
    // Actions are held by pointer, so the reference outlives later growth of the list.
    return *actions_.back();
}

std::string InputActionMap::Describe() const {
    // Before the map joins an asset, the text is just the map's own name.
    return "map '" + name_ + "'" + (asset_ ? " of " + asset_->Describe() : std::string());
}

InputAction* InputActionMap::FindAction(std::string_view name, bool throwIfNotFound) const {
    for (const auto& action : actions_)
        if (action->Name() == name) return action.get();
    if (!throwIfNotFound) return nullptr;
    std::string known;
    for (const auto& action : actions_)
        known += (known.empty() ? "'" : ", '") + action->Name() + "'";
    throw InputNotFoundError("input action '" + std::string(name) + "' not found in " + Describe() + "; it has " +
                             (known.empty() ? std::string("no actions") : known));
}

void InputActionMap::Enable() {
    for (const auto& action : actions_)
        action->Enable();
}

void InputActionMap::Disable() {
    // Each action sends its canceled before the next is disabled, so such a callback may still see
    // later actions of this map enabled.
    for (const auto& action : actions_)
        action->Disable();
}

bool InputActionMap::IsEnabled() const {
    // One enabled action is enough, even if the map as a whole was never enabled; an empty map
    // gives false.
    for (const auto& action : actions_)
        if (action->IsEnabled()) return true;
    return false;
}

void InputActionMap::Update(const InputFrame& frame) {
    // By index: a callback may add actions to this map while it runs.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        actions_[i]->Update(frame);
}

} // namespace engine
