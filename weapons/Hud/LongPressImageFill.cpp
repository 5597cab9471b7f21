/*
 * Phases of the followed input action start one of two routines, a fill or a drain, which share
 * one coroutine object and pass their progress on through two times. The fill counts elapsedTime
 * up, which becomes the length of the drain; the drain counts storedTime down, from which the next
 * fill starts. OnEnable resets both times before it subscribes, and OnDisable takes the
 * subscriptions back and stops the routine.
 */
#include "weapons/Hud/LongPressImageFill.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace VeloranFPSRuntime::UIModules {

void LongPressImageFill::Awake() {
    imageComponent = GetGameObject().GetComponent<engine::Image>();
}

engine::InputAction* LongPressImageFill::FindAction() {
    WeaponModules::InteractiveObject* object = interactiveObject.Get();
    actionOwner_ = object;
    if (!object) return nullptr;
    if (!object->UseGlobalInput()) return object->GetInputAction().GetAction();
    SystemModules::InputReceiver* receiver = SystemModules::InputReceiver::GetRuntimeInstance();
    // With global input the receiver holds the action, so its life, not the object's, decides
    // whether OnDisable may touch the action.
    actionOwner_ = receiver;
    return receiver ? &receiver->GetInteractAction() : nullptr;
}

void LongPressImageFill::OnEnable() {
    ClearFillForce();
    elapsedTime = 0.0f;
    storedTime = 0.0f;
    if ((action_ = FindAction())) {
        // The action may outlive this component (a shared asset), so its callbacks check that the component lives.
        const auto hold =
            [self = engine::Handle<LongPressImageFill>(this)](const engine::InputAction::CallbackContext& c) {
                if (LongPressImageFill* fill = self.Get()) fill->HandleHold(c);
            };
        startedId_ = action_->started.Add(hold);
        canceledId_ = action_->canceled.Add(hold);
    }
    // Subscribed even when no action was found, so the image still empties when the object becomes
    // inactive.
    if (WeaponModules::InteractiveObject* object = interactiveObject.Get())
        inactiveId_ = object->OnBecomeInactiveCallback.Add(*this, [this] { ClearFillForce(); });
}

void LongPressImageFill::OnDisable() {
    // The action is only touched while its owner lives: one that went with its owner is gone.
    if (action_ && actionOwner_.Get()) {
        action_->started.Remove(startedId_);
        action_->canceled.Remove(canceledId_);
    }
    action_ = nullptr;
    if (WeaponModules::InteractiveObject* object = interactiveObject.Get())
        object->OnBecomeInactiveCallback.Remove(inactiveId_);
    inactiveId_ = 0;
    fillCoroutine.Stop();
}

void LongPressImageFill::HandleHold(const engine::InputAction::CallbackContext& context) {
    if (context.phase == engine::InputActionPhase::Started &&
        context.interaction == engine::InputInteractionKind::Hold) {
        fillCoroutine.Start([this](float duration) { return FillImage(duration); }, context.holdDuration, true);
    } else if (context.phase == engine::InputActionPhase::Canceled) {
        // elapsedTime tells how far the fill came, so a hold released after 0.5 seconds drains in
        // 0.5 seconds.
        fillCoroutine.Start([this](float elapsed) { return ClearFill(elapsed); }, elapsedTime, true);
    }
}

void LongPressImageFill::ClearFillForce() {
    if (engine::Image* image = imageComponent.Get()) image->SetFillAmount(0.0f);
}

engine::Routine LongPressImageFill::FillImage(float duration) {
    // Example: a hold of 2 seconds released at 0.5 drains for 0.2, which leaves storedTime at 0.3;
    // the next hold then starts at 0.3 / 2 = 0.15 of the image.
    float t = storedTime;
    while (t < duration) {
        if (engine::Image* image = imageComponent.Get()) image->SetFillAmount(t / duration);
        t += engine::Time::DeltaTime();
        elapsedTime = t;
        co_await engine::NextFrame();
    }
    // Reached only when the fill ran to its end, after which there is nothing to resume from.
    storedTime = 0.0f;
}

engine::Routine LongPressImageFill::ClearFill(float elapsed) {
    engine::Image* image = imageComponent.Get();
    // The drain scales down from the amount now shown, so it begins without a jump.
    const float start = image ? image->GetFillAmount() : 0.0f;
    float t = 0.0f;
    while (t < elapsed) {
        // Looked up again each frame because the image may be gone after the wait.
        if ((image = imageComponent.Get())) image->SetFillAmount(start * (1.0f - t / elapsed));
        t += engine::Time::DeltaTime();
        // The last step may pass the end; what is left never goes below nothing.
        storedTime = std::max(0.0f, elapsed - t);
        co_await engine::NextFrame();
    }
    ClearFillForce();
}

void LongPressImageFill::RegisterType() {
    auto t = TESS_REGISTER_TYPE(LongPressImageFill, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, interactiveObject);
    TESS_METHOD(t, ClearFillForce);
}

} // namespace VeloranFPSRuntime::UIModules
