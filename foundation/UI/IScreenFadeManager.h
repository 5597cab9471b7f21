#pragma once
// A full-screen colour fade, as the player's death events drive it.

#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"

namespace VeloranFPSRuntime::UIModules {

class IScreenFadeManager {
public:
    virtual ~IScreenFadeManager() = default;
    /// Fades the screen towards `color` over `duration` seconds, eased by `curve` (over 0..1).
    virtual void FadeIn(float duration, const engine::AnimationCurve& curve, const engine::Color& color) = 0;
    /// Fades the screen towards fully transparent over `duration` seconds, eased by `curve`.
    virtual void FadeOut(float duration, const engine::AnimationCurve& curve) = 0;
};

} // namespace VeloranFPSRuntime::UIModules
