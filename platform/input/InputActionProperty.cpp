/*
 * Holds a single action outside any asset, together with the JSON definition it was made from, and
 * connects it to the running engine's input system while it is enabled. The codec at the end
 * writes, reads and copies the property through that definition rather than through the live
 * action.
 */
#include "platform/input/InputActionProperty.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/detail/InputActionReader.h"

namespace engine {

InputActionProperty::InputActionProperty(std::shared_ptr<InputAction> action) : action_(std::move(action)) {}

void InputActionProperty::Enable() {
    if (!action_) return;
    // Registered so that the input system updates it; without a current engine the action is
    // enabled but not registered.
    if (Engine* engine = Engine::Current()) engine->GetService<InputSystem>().AddStandaloneAction(action_);
    action_->Enable();
}

void InputActionProperty::Disable() {
    if (!action_) return;
    // Disabled before it is removed, so a press under way is canceled first.
    action_->Disable();
    if (Engine* engine = Engine::Current()) engine->GetService<InputSystem>().RemoveStandaloneAction(*action_);
}

std::vector<std::string> InputActionProperty::SetDefinition(const Json& definition) {
    std::vector<std::string> errors;
    if (definition.is_null()) {
        Disable();
        action_.reset();
        definition_ = nullptr;
        return errors;
    }
    // The action reader speaks plain JSON; the files' ordered form converts losslessly.
    std::unique_ptr<InputAction> made = detail::ReadInputAction(nlohmann::json::parse(definition.dump()), errors);
    // When no action could be made, the old action and definition stay in place and keep working.
    if (!made) return errors;
    // Ends and unregisters the old action before it is replaced. The new one is not enabled here,
    // even if the old one was.
    Disable();
    action_ = std::move(made);
    definition_ = definition;
    return errors;
}

Json FieldCodec<InputActionProperty>::Write(const InputActionProperty& v, WriteContext& ctx) {
    // An empty property writes null without complaint; only an action that lacks a definition is
    // an error.
    if (v && v.GetDefinition().is_null())
        ctx.Error("the input action '" + v->Name() + "' was made in code and has no definition to write");
    return v.GetDefinition();
}

void FieldCodec<InputActionProperty>::Read(InputActionProperty& v, const Json& j, ReadContext& ctx) {
    for (const std::string& problem : v.SetDefinition(j))
        ctx.Error("input action: " + problem);
}

void FieldCodec<InputActionProperty>::Copy(InputActionProperty& to, const InputActionProperty& from) {
    // SetDefinition with null would clear the target, so an action made in code is passed on by
    // plain assignment. Otherwise the target gets a new action built from the definition, without
    // the source's callbacks or phase.
    if (from.GetDefinition().is_null()) {
        to = from;
        return;
    }
    to.SetDefinition(from.GetDefinition());
}

} // namespace engine
