#include "weapons/Hud/LongPressImageFill.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace VeloranFPSRuntime::UIModules {

void LongPressImageFill::Awake() {
    imageComponent = GetGameObject().GetComponent<engine::Image>();
}

void LongPressImageFill::OnEnable() {
    ClearFillForce();
    elapsedTime = 0.0f;
    storedTime = 0.0f;
}

void LongPressImageFill::OnDisable() {
    fillCoroutine.Stop();
}

void LongPressImageFill::HandleHold(const engine::InputAction::CallbackContext& context) {
    if (context.phase == engine::InputActionPhase::Started &&
        context.interaction == engine::InputInteractionKind::Hold) {
        fillCoroutine.Start([this](float duration) { return FillImage(duration); }, context.holdDuration, true);
    } else if (context.phase == engine::InputActionPhase::Canceled) {
        fillCoroutine.Start([this](float elapsed) { return ClearFill(elapsed); }, elapsedTime, true);
    }
}

void LongPressImageFill::ClearFillForce() {
    if (engine::Image* image = imageComponent.Get()) image->SetFillAmount(0.0f);
}

engine::Routine LongPressImageFill::FillImage(float duration) {
    float t = storedTime;
    while (t < duration) {
        if (engine::Image* image = imageComponent.Get()) image->SetFillAmount(t / duration);
        t += engine::Time::DeltaTime();
        elapsedTime = t;
        co_await engine::NextFrame();
    }
    storedTime = 0.0f;
}

engine::Routine LongPressImageFill::ClearFill(float elapsed) {
    engine::Image* image = imageComponent.Get();
    const float start = image ? image->GetFillAmount() : 0.0f;
    float t = 0.0f;
    while (t < elapsed) {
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
    TESS_METHOD(t, ClearFillForce);
}

} // namespace VeloranFPSRuntime::UIModules
