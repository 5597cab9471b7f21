/*
 * Swells a button while the pointer is over it and restores it on exit. Awake records the resting
 * scale and sibling index, which both pointer events rely on: they reorder the siblings at once,
 * then hand ScaleTo a multiple of the resting scale, and its coroutine walks the curve frame by
 * frame. Without an interactable Selectable both events do nothing.
 */
#include "weapons/Hud/Effects/ButtonResize.h"

#include "weapons/Hud/Effects/CurveSteps.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace VeloranFPSRuntime::UIModules {

void ButtonResize::Awake() {
    button = GetComponent<engine::Selectable>();
    originalScale = GetTransform().GetLocalScale();
    originalSiblingIndex = GetTransform().GetSiblingIndex();
}

bool ButtonResize::Interactable() const {
    const engine::Selectable* selectable = button.Get();
    return selectable && selectable->IsInteractable();
}

void ButtonResize::OnPointerEnter(const engine::PointerEventData&) {
    if (!Interactable()) return;
    if (autoBringToFront) {
        engine::Transform& tr = GetTransform();
        tr.SetAsLastSibling();
        // Going last comes first, then the limit pulls the button back: among 6 siblings with a
        // limit of 3, index 5 becomes 3.
        if (maxLayerPosition != -1 && tr.GetSiblingIndex() > maxLayerPosition) tr.SetSiblingIndex(maxLayerPosition);
    }
    ScaleTo(ratio);
}

void ButtonResize::OnPointerExit(const engine::PointerEventData&) {
    if (!Interactable()) return;
    if (autoBringToFront) GetTransform().SetSiblingIndex(originalSiblingIndex);
    ScaleTo(1.0f);
}

void ButtonResize::ScaleTo(float r) {
    // Taken from the recorded scale, not the current one, so repeated hovers don't add up.
    const engine::Vector3 target = originalScale * r;
    scaleCoroutine.Start(
        [this, target] {
            return CurveSteps(duration, curve, [this, target](const CurveStep& s) {
                engine::Transform& tr = GetTransform();
                const engine::Vector3 current = tr.GetLocalScale();
                // A share of the distance still left, not of the whole way: from 1 toward 2, curve
                // values 0.2, 0.5 and 1 give 1.2, 1.6 and 2. The curve has to end at 1 for the
                // scale to arrive.
                const float f = std::clamp(s.value, 0.0f, 1.0f);
                tr.SetLocalScale(
                    {current.x + (target.x - current.x) * f, current.y + (target.y - current.y) * f, 0.0f});
            });
        },
        true);
}

void ButtonResize::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ButtonResize, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, ratio);
    TESS_FIELD(t, duration);
    TESS_FIELD(t, curve);
    TESS_FIELD(t, autoBringToFront);
    TESS_FIELD(t, maxLayerPosition);
}

} // namespace VeloranFPSRuntime::UIModules
