#pragma once
// The fill image of a hold-to-interact prompt: it fills while the interact input is held and, when released early,
// drains over as long as it took to fill; a new hold during the drain resumes filling from what is left.
//
// The input is the input receiver's global "Interact" action when the interactive object uses global input, else
// the object's own action; while enabled the component follows that action's started and canceled phases, and the
// object becoming inactive empties the image.

#include "weapons/Pickups/InteractiveObject.h"

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/input/InputAction.h"
#include "platform/ui/graphics/Image.h"

namespace VeloranFPSRuntime::UIModules {

class LongPressImageFill : public engine::Behaviour {
public:
    /// The object whose prompt this image belongs to; designer-set.
    engine::Handle<WeaponModules::InteractiveObject> interactiveObject;
    /// Seconds the current hold has filled.
    float elapsedTime = 0.0f;
    /// Seconds of fill left over from an interrupted hold, from which the next hold resumes (never below 0).
    float storedTime = 0.0f;

    void Awake() override;
    /// Empties the image, forgets any earlier hold and subscribes to the input and the object.
    void OnEnable() override;
    /// Ends the subscriptions and a running fill.
    void OnDisable() override;

    /// A hold started: fill over its hold duration; released: drain what was filled. Other phases do nothing.
    void HandleHold(const engine::InputAction::CallbackContext& context);
    /// Fill amount 0 at once.
    void ClearFillForce();
    /// Fills from storedTime toward `duration` seconds, one step per frame.
    engine::Routine FillImage(float duration);
    /// Drains the current fill over `elapsed` seconds, one step per frame.
    engine::Routine ClearFill(float elapsed);

    WeaponModules::InteractiveObject* GetInteractiveObject() const { return interactiveObject.Get(); }
    void SetInteractiveObject(WeaponModules::InteractiveObject* value) { interactiveObject = value; }
    engine::Image* GetImageComponent() const { return imageComponent.Get(); }
    /// Whether the fill or the drain is running.
    bool IsFilling() const { return fillCoroutine.IsProcessing(); }

    static void RegisterType();

private:
    /// The action the prompt follows, or null; notes the component that holds it.
    engine::InputAction* FindAction();

    engine::Handle<engine::Image> imageComponent;
    engine::InputAction* action_ = nullptr;         ///< the action subscribed to while enabled
    engine::Handle<engine::Component> actionOwner_; ///< the receiver or the object holding action_
    engine::InputAction::Event::Id startedId_ = 0, canceledId_ = 0;
    engine::SubscriptionId inactiveId_ = 0;
    CoreModules::Coroutines::CoroutineObject<float> fillCoroutine{*this};
};

} // namespace VeloranFPSRuntime::UIModules
