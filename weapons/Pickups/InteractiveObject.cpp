/*
 * Gives an interactive object two routes to Use: the input action, for a Viewer object that is
 * active, and a trigger contact, for a Trigger object. Activate and Diactivate keep the activator
 * and the active flag that the input route reads. The input subscription lives from OnEnable to
 * OnDisable, while the derived class supplies the effect through Execute.
 */
#include "weapons/Pickups/InteractiveObject.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"

namespace VeloranFPSRuntime::WeaponModules {

void InteractiveObject::Awake() {
    PoolObject::Awake();
    inputReceiver = SystemModules::InputReceiver::GetRuntimeInstance();
}

void InteractiveObject::OnEnable() {
    action = nullptr;
    if (useGlobalInput) {
        // The receiver's action is shared, so it is neither enabled here nor disabled in
        // OnDisable; only the object's own action is.
        if (SystemModules::InputReceiver* receiver = inputReceiver.Get()) action = &receiver->GetInteractAction();
    } else if (inputAction) {
        inputAction.Enable();
        action = inputAction.GetAction();
    }
    if (action)
        subscription = action->performed.Add([this](const auto&) {
            // Tested at each press, so changes to interactable or invokeType apply without
            // subscribing again. The activator handle is resolved here too, and a press without a
            // live user does nothing.
            if (interactable && invokeType == InvokeType::Viewer && isActive)
                if (engine::Transform* user = activator.Get()) Use(*user);
        });
}

void InteractiveObject::OnDisable() {
    // The id belongs to the event of the action stored by OnEnable, so it is removed from that
    // one.
    if (action && subscription) action->performed.Remove(*subscription);
    if (!useGlobalInput && inputAction) inputAction.Disable();
    subscription.reset();
    action = nullptr;
}

void InteractiveObject::OnTriggerEnter(engine::Collider& other) {
    if (!interactable || invokeType != InvokeType::Trigger) return;
    // Bit n of the mask stands for layer n: layer 3 tests 1 << 3 = 8, and the default mask of 1
    // accepts layer 0 only.
    if ((cullingLayer & (1u << static_cast<unsigned>(other.GetGameObject().GetLayer()))) == 0) return;
    Use(other.GetTransform());
}

void InteractiveObject::Use(engine::Transform& user) {
    // Execute may send the object back to the pool; the user is another object and outlives that.
    if (Execute(user)) OnExecutedCallback.Raise(&user);
}

void InteractiveObject::Activate(engine::Transform& other) {
    if (isActive && activator.Get() == &other) return;
    // The code is computed once per activation and stored; later changes to the user or the object
    // do not update it while the same viewer stays.
    storedMessageCode = CalculateMessageCode(other);
    activator = &other;
    isActive = true;
    // Raised after the state is set, so handlers already see the new activator and code.
    OnBecomeActiveCallback.Raise(&other, storedMessageCode);
}

void InteractiveObject::Diactivate() {
    if (!isActive || !activator.Get()) return;
    activator = nullptr;
    isActive = false;
    OnBecomeInactiveCallback.Raise();
}

int InteractiveObject::CalculateMessageCode(engine::Transform&) {
    return 0;
}

void InteractiveObject::RegisterType() {
    TESS_REGISTER_ENUM(InteractiveObject::InvokeType, Viewer, Trigger);
    auto t = TESS_REGISTER_TYPE(InteractiveObject, SystemModules::PoolObject, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, invokeType);
    TESS_FIELD(t, useGlobalInput);
    TESS_FIELD(t, inputAction);
    TESS_FIELD(t, interactable);
    TESS_FIELD(t, cullingDistance);
    TESS_FIELD(t, cullingLayer);
    TESS_EVENT(t, OnExecutedCallback);
    TESS_EVENT(t, OnBecomeActiveCallback);
    TESS_EVENT(t, OnBecomeInactiveCallback);
    TESS_METHOD(t, Diactivate);
}

} // namespace VeloranFPSRuntime::WeaponModules
