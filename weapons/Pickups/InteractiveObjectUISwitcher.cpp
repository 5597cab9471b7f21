/*
 * Turns the active and inactive events of one InteractiveObject into shown and hidden HUD
 * elements. Subscriptions exist only while the component is enabled, and `subscribed` records the
 * object that holds them. The message code passed with the event picks the state to show.
 */
#include "weapons/Pickups/InteractiveObjectUISwitcher.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/canvas/RectTransform.h"

namespace VeloranFPSRuntime::WeaponModules {

void InteractiveObjectUISwitcher::StateElements::EnableElements() const {
    for (const auto& e : elements)
        if (engine::RectTransform* rect = e.Get()) rect->GetGameObject().SetActive(true);
}

void InteractiveObjectUISwitcher::StateElements::DisableElements() const {
    for (const auto& e : elements)
        if (engine::RectTransform* rect = e.Get()) rect->GetGameObject().SetActive(false);
}

void InteractiveObjectUISwitcher::OnEnable() {
    Subscribe();
}

void InteractiveObjectUISwitcher::OnDisable() {
    Unsubscribe();
}

void InteractiveObjectUISwitcher::Subscribe() {
    InteractiveObject* object = interactiveObject.Get();
    if (!object) return;
    // Kept apart from interactiveObject, which is a public field and may change while subscribed;
    // Unsubscribe must reach the object that issued the two ids.
    subscribed = object;
    activeSubscription = object->OnBecomeActiveCallback.Add(
        *this, [this](engine::Transform* other, int code) { EnableUIElements(other, code); });
    inactiveSubscription = object->OnBecomeInactiveCallback.Add(*this, [this] { DisableUIElements(); });
}

void InteractiveObjectUISwitcher::Unsubscribe() {
    // The handle yields nothing if the object is gone or was never followed, so repeated calls are
    // harmless.
    if (InteractiveObject* object = subscribed.Get()) {
        object->OnBecomeActiveCallback.Remove(activeSubscription);
        object->OnBecomeInactiveCallback.Remove(inactiveSubscription);
    }
    subscribed = nullptr;
}

void InteractiveObjectUISwitcher::SetInteractiveObject(InteractiveObject* value) {
    // Must precede the assignment's new subscription, which overwrites both ids. While disabled
    // the object is only stored, and OnEnable subscribes to it later.
    Unsubscribe();
    interactiveObject = value;
    if (IsActiveAndEnabled()) Subscribe();
}

void InteractiveObjectUISwitcher::EnableUIElements(engine::Transform*, int messageCode) {
    const StateElements* shown = nullptr;
    for (const StateElements& state : states) {
        if (state.messageCode == messageCode)
            shown = &state;
        else
            state.DisableElements();
    }
    // Showing waits until the loop has hidden the others, so states may share an element. With
    // codes 1 and 2 sharing an icon and message 1, the second state hides the icon and this call
    // shows it again. A code that no state lists leaves nothing to show.
    if (shown) shown->EnableElements();
}

void InteractiveObjectUISwitcher::DisableUIElements() {
    for (const StateElements& state : states)
        state.DisableElements();
}

void InteractiveObjectUISwitcher::StateElements::RegisterType() {
    auto t = engine::TypeRegistry::Register<StateElements, engine::NoBase>(
        "StateElements", "VeloranFPSRuntime.WeaponModules.InteractiveObjectUISwitcher.StateElements");
    TESS_FIELD(t, messageCode);
    TESS_FIELD(t, elements);
}

void InteractiveObjectUISwitcher::RegisterType() {
    auto t = TESS_REGISTER_TYPE(InteractiveObjectUISwitcher, engine::Behaviour, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, interactiveObject);
    TESS_FIELD(t, states);
    TESS_FIELD(t, lastMessageCode);
}

} // namespace VeloranFPSRuntime::WeaponModules
