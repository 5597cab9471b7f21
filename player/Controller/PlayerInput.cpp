/*
 * Reads the player's axes and actions from two sources, the touch layer and the input receiver,
 * and copes with either being absent. A missing engine, receiver or action comes back as nullptr,
 * which MergedAxis and ActionSubscriptions::Add accept, so a component can pass on the result of
 * FindReceiverAction unchecked.
 */
#include "player/Controller/PlayerInput.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"

#include <cmath>
#include <exception>

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

engine::TouchControls* CurrentTouchControls() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetService<engine::TouchControls>() : nullptr;
}

float MergedAxis(std::string_view touchAxis, const engine::InputAction* action) {
    const engine::TouchControls* touch = CurrentTouchControls();
    const float fromTouch = touch ? touch->GetAxis(touchAxis) : 0.0f;
    const float fromAction = action ? action->ReadValue<float>() : 0.0f;
    // The comparison is strict, so equal pushes go to touch: -0.5 from touch and 0.5 from the
    // action give -0.5.
    return std::fabs(fromAction) > std::fabs(fromTouch) ? fromAction : fromTouch;
}

engine::InputAction* FindReceiverAction(InputReceiver* receiver, engine::InputAction& (InputReceiver::*getter)(),
                                        std::string_view name) {
    if (!receiver) return nullptr;
    try {
        return &(receiver->*getter)();
    } catch (const std::exception& e) { // no such action, or the asset cannot be read
        engine::Log::Error("The player's input has no action '{0}': {1}", name, e.what());
        return nullptr;
    }
}

void ActionSubscriptions::Add(engine::InputAction* action, const Handler& handler) {
    if (!action) return;
    // Both ids are kept beside the raw action pointer, which must stay valid until Clear has used
    // it, at the latest in the destructor.
    entries_.push_back({action, action->performed.Add(handler), action->canceled.Add(handler)});
}

void ActionSubscriptions::Clear() {
    for (const Entry& e : entries_) {
        e.action->performed.Remove(e.performed);
        e.action->canceled.Remove(e.canceled);
    }
    entries_.clear();
}

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
