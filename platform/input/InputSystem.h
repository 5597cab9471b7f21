#pragma once
// The engine's action assets, updated at FrameBegin after the devices and the touch layer have taken the
// frame's state, so that every action's callbacks run before any component's step.
// One instance per engine: engine.GetService<InputSystem>().

#include "platform/input/InputActionAsset.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class InputDevices;
class TouchControls;

class InputSystem {
public:
    /// Registers the update with the engine's FrameBegin stage (and makes the devices and touch layer).
    explicit InputSystem(Engine& engine);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// Loads an asset file and keeps it; its actions start disabled. Each call makes a new asset. Throws
    /// InputAssetError naming the file and the JSON path of each problem.
    InputActionAsset& LoadAsset(const std::filesystem::path& path);
    /// Keeps an asset made elsewhere (parsed from text, built in code) and updates it from now on. Throws
    /// std::invalid_argument for nullptr.
    InputActionAsset& AddAsset(std::unique_ptr<InputActionAsset> asset);
    /// The assets, in the order they were added; they live as long as the engine.
    const std::vector<std::unique_ptr<InputActionAsset>>& Assets() const { return assets_; }

    /// Updates an action that belongs to no asset (a component's own, see InputActionProperty) from the next frame
    /// on, after the assets' actions, for as long as something else owns it; adding it twice updates it once.
    void AddStandaloneAction(const std::shared_ptr<InputAction>& action);
    /// Stops updating it; false when it was not added.
    bool RemoveStandaloneAction(const InputAction& action);
    /// How many standalone actions are updated (expired ones excluded).
    std::size_t StandaloneActionCount() const;

    /// Every action, in every asset, called "Map/Action" or (without '/') just "Action".
    std::vector<InputAction*> FindActions(std::string_view nameOrPath) const;

    const InputDevices& Devices() const { return devices_; }
    const TouchControls& Touch() const { return touch_; }

private:
    void Update();

    Engine& engine_;
    const InputDevices& devices_;
    const TouchControls& touch_;
    std::uint64_t hook_ = 0;
    std::vector<std::unique_ptr<InputActionAsset>> assets_;
    /// Held weakly: a component that goes away without disabling its action just stops being updated.
    std::vector<std::weak_ptr<InputAction>> standalone_;
};

} // namespace engine
