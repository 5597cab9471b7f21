#pragma once
// A named group of actions ("Player", "Menu") that is switched on and off together.

#include "platform/input/InputAction.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputActionAsset;

class InputActionMap {
public:
    /// An empty map. Throws std::invalid_argument for an empty name or one containing '/'.
    explicit InputActionMap(std::string name);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return name_; }
    /// The asset that owns this map; nullptr before it is added to one.
    InputActionAsset* Asset() const { return asset_; }

    /// Takes ownership of an action and returns it. Throws std::invalid_argument when the map already has an
    /// action of that name, or the action belongs to another map.
    InputAction& AddAction(std::unique_ptr<InputAction> action);
    /// The actions, in the order they were added.
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }
    /// The action with exactly this name. When there is none: nullptr, or with throwIfNotFound an
    /// InputNotFoundError naming the asset, the map and the name.
    InputAction* FindAction(std::string_view name, bool throwIfNotFound = false) const;

    /// Enables every action of the map.
    void Enable();
    /// Disables every action of the map (those under way send canceled).
    void Disable();
    /// True when any action of the map is enabled.
    bool IsEnabled() const;

    /// Updates every action; the input system calls it at FrameBegin.
    void Update(const InputFrame& frame);

private:
    friend class InputActionAsset;
    /// "map 'Player' of asset 'Player' (assets/input/Player.inputactions.json)" for messages.
    std::string Describe() const;

    std::string name_;
    InputActionAsset* asset_ = nullptr;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

} // namespace engine
