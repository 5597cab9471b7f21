#pragma once
// One pulse of a text's scale along a curve, bound from scene events (a counter that changed). The scale's z is
// left at 0.

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Behaviour.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"

namespace VeloranFPSRuntime::UIModules {

class TextShake : public engine::Behaviour {
public:
    float duration = 0.0f; ///< seconds of one pulse
    engine::AnimationCurve curve = engine::AnimationCurve::DefaultEaseInOut();
    engine::Vector3 originalScale;

    void Awake() override;
    /// Starts a pulse, restarting a running one.
    void AnimateText();
    bool IsAnimating() const { return shakeCoroutine.IsProcessing(); }

    static void RegisterType();

private:
    CoreModules::Coroutines::CoroutineObject<> shakeCoroutine{*this};
};

} // namespace VeloranFPSRuntime::UIModules
