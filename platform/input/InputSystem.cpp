/*
 * Runs every action update from one engine hook: the constructor registers Update, which builds a
 * single InputFrame from the device and touch services and passes it to the assets, then to the
 * standalone actions. Assets are owned here and only ever appended, while standalone actions are
 * held weakly. Callbacks may change either list during an update, so both loops go by index and
 * removal just empties a slot.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Engine.h"
#include "platform/input/InputDevices.h"
#include "platform/input/TouchControls.h"

#include <stdexcept>

namespace engine {

InputSystem::InputSystem(Engine& engine)
    : engine_(engine), devices_(engine.GetService<InputDevices>()), touch_(engine.GetService<TouchControls>()) {
    hook_ = engine_.AddHook(FrameHook::InputActions, [this] { Update(); });
}

InputSystem::~InputSystem() {
    // The hook's lambda captures `this`, so it must not outlive the object.
    engine_.RemoveHook(hook_);
}

InputActionAsset& InputSystem::LoadAsset(const std::filesystem::path& path) {
    return AddAsset(InputActionAsset::LoadFile(path));
}

InputActionAsset& InputSystem::AddAsset(std::unique_ptr<InputActionAsset> asset) {
    if (!asset) throw std::invalid_argument("InputSystem::AddAsset: the asset is null");
    assets_.push_back(std::move(asset));
    // Refers to the asset itself, not to its slot in the vector, so the reference survives later
    // growth of assets_.
    return *assets_.back();
}

void InputSystem::AddStandaloneAction(const std::shared_ptr<InputAction>& action) {
    if (!action) throw std::invalid_argument("InputSystem::AddStandaloneAction: the action is null");
    // An expired entry locks to null and cannot match, since `action` is not null here.
    for (const auto& known : standalone_)
        if (known.lock() == action) return;
    standalone_.push_back(action);
}

bool InputSystem::RemoveStandaloneAction(const InputAction& action) {
    for (auto& known : standalone_)
        if (known.lock().get() == &action) {
            known.reset(); // pruned by the next update: removal may come from inside a callback
            return true;
        }
    return false;
}

std::size_t InputSystem::StandaloneActionCount() const {
    std::size_t n = 0;
    for (const auto& known : standalone_)
        n += known.expired() ? 0 : 1;
    return n;
}

std::vector<InputAction*> InputSystem::FindActions(std::string_view nameOrPath) const {
    std::vector<InputAction*> found;
    // A path with '/' yields at most one action per asset. A bare name is tried in each map, so
    // "Jump" present in two maps of one asset gives two results.
    const std::size_t slash = nameOrPath.find('/');
    for (const auto& asset : assets_) {
        if (slash != std::string_view::npos) {
            if (InputAction* action = asset->FindAction(nameOrPath)) found.push_back(action);
            continue;
        }
        for (const auto& map : asset->Maps())
            if (InputAction* action = map->FindAction(nameOrPath)) found.push_back(action);
    }
    return found;
}

void InputSystem::Update() {
    const TimeState& time = engine_.GetTime();
    const InputFrame frame{devices_, touch_, time.frameCount, time.unscaledTime};
    // By index: a callback may load another asset while this runs.
    for (std::size_t i = 0; i < assets_.size(); ++i)
        assets_[i]->Update(frame);
    std::erase_if(standalone_, [](const std::weak_ptr<InputAction>& a) { return a.expired(); });
    // The locked pointer keeps the action alive through its own Update, even if a callback drops
    // the last other owner. Slots emptied by an earlier callback are skipped.
    for (std::size_t i = 0; i < standalone_.size(); ++i)
        if (const std::shared_ptr<InputAction> action = standalone_[i].lock()) action->Update(frame);
}

} // namespace engine
