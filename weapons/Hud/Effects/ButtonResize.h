#pragma once
// Scales an interactable button up while the pointer is over it and back when it leaves, optionally bringing it in
// front of its siblings meanwhile. The scale's z is left at 0, as flat UI wants it.

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/events/PointerHandlers.h"

namespace VeloranFPSRuntime::UIModules {

class ButtonResize : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    float ratio = 1.0f;    ///< scale while hovered, times the original
    float duration = 0.0f; ///< seconds of the scale change
    engine::AnimationCurve curve = engine::AnimationCurve::DefaultEaseInOut();
    bool autoBringToFront = false;
    /// The highest sibling index a brought-forward button takes; -1 for no limit.
    int maxLayerPosition = -1;
    engine::Vector3 originalScale;
    int originalSiblingIndex = 0;

    void Awake() override;
    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;
    bool IsScaling() const { return scaleCoroutine.IsProcessing(); }

    static void RegisterType();

private:
    bool Interactable() const;
    void ScaleTo(float r);
    engine::Handle<engine::Selectable> button;
    CoreModules::Coroutines::CoroutineObject<> scaleCoroutine{*this};
};

} // namespace VeloranFPSRuntime::UIModules
