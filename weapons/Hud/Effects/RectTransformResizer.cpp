/*
 * Scales an element to its configured size or to zero, on direct calls or on two bound events.
 * Awake ties the show and hide bindings to the public methods, and both methods go through
 * ResizeTo, which keeps a single coroutine, so a hide that arrives during a show takes over from
 * the scale reached so far.
 */
#include "weapons/Hud/Effects/RectTransformResizer.h"

#include "weapons/Hud/Effects/CurveSteps.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace VeloranFPSRuntime::UIModules {

void RectTransformResizer::Awake() {
    showCallback.RegisterCallback(
        [this](const float& duration, const engine::AnimationCurve& curve) { ToOriginalSize(duration, curve); }, this);
    hideCallback.RegisterCallback(
        [this](const float& duration, const engine::AnimationCurve& curve) { ToZeroSize(duration, curve); }, this);
}

void RectTransformResizer::ToOriginalSize(float duration, const engine::AnimationCurve& curve) {
    // The target is an absolute local scale, not a multiple of the scale the element was placed
    // with.
    ResizeTo(size, duration, curve);
}

void RectTransformResizer::ToZeroSize(float duration, const engine::AnimationCurve& curve) {
    ResizeTo({0.0f, 0.0f}, duration, curve);
}

void RectTransformResizer::ResizeTo(engine::Vector2 target, float duration, const engine::AnimationCurve& curve) {
    resizeCoroutine.Start(
        [this, target, duration, curve] {
            return CurveSteps(duration, curve, [this, target](const CurveStep& s) {
                engine::Transform& tr = GetTransform();
                const engine::Vector3 current = tr.GetLocalScale();
                // Applied to what is left of the way: shrinking from 1 to 0 with curve values 0.2,
                // 0.6 and 1 gives 0.8, 0.32 and 0. A curve that ends below 1 stops short of the
                // target.
                const float f = std::clamp(s.value, 0.0f, 1.0f);
                tr.SetLocalScale(
                    {current.x + (target.x - current.x) * f, current.y + (target.y - current.y) * f, current.z});
            });
        },
        true);
}

void ResizeCallback::RegisterType() {
    // The shared base is registered with its fields first, and the derived binding then names it
    // as its base.
    FloatCurveCallbackEvent::RegisterFields(
        TESS_REGISTER_TYPE(FloatCurveCallbackEvent, engine::NoBase, VeloranFPSRuntime::UIModules));
    TESS_REGISTER_TYPE(ResizeCallback, FloatCurveCallbackEvent, VeloranFPSRuntime::UIModules);
}

void RectTransformResizer::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RectTransformResizer, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, size);
    TESS_FIELD(t, showCallback);
    TESS_FIELD(t, hideCallback);
}

} // namespace VeloranFPSRuntime::UIModules
