#pragma once
// The fill image of a hold-to-interact prompt: it fills while the interact input is held and, when released early,
// drains over as long as it took to fill; a new hold during the drain resumes filling from what is left.

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/input/InputAction.h"
#include "platform/ui/graphics/Image.h"

namespace VeloranFPSRuntime::UIModules {

class LongPressImageFill : public engine::Behaviour {
public:
    /// Seconds the current hold has filled.
    float elapsedTime = 0.0f;
    /// Seconds of fill left over from an interrupted hold, from which the next hold resumes (never below 0).
    float storedTime = 0.0f;

    void Awake() override;
    /// Empties the image and forgets any earlier hold.
    void OnEnable() override;
    void OnDisable() override;

    /// A hold started: fill over its hold duration; released: drain what was filled. Other phases do nothing.
    void HandleHold(const engine::InputAction::CallbackContext& context);
    /// Fill amount 0 at once.
    void ClearFillForce();
    /// Fills from storedTime toward `duration` seconds, one step per frame.
    engine::Routine FillImage(float duration);
    /// Drains the current fill over `elapsed` seconds, one step per frame.
    engine::Routine ClearFill(float elapsed);

    engine::Image* GetImageComponent() const { return imageComponent.Get(); }
    /// Whether the fill or the drain is running.
    bool IsFilling() const { return fillCoroutine.IsProcessing(); }

    static void RegisterType();

private:
    engine::Handle<engine::Image> imageComponent;
    CoreModules::Coroutines::CoroutineObject<float> fillCoroutine{*this};
};

} // namespace VeloranFPSRuntime::UIModules
