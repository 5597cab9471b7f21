#pragma once
// Easing functions: how a tween's progress (0..1 of its duration) maps to how far its value has moved (0 at the
// start value, 1 at the end value; Back and Elastic go past both on the way).

#include "platform/math/AnimationCurve.h"

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    /// The eased value of `progress` (limited to [0, 1]); exactly 0 at 0 and exactly 1 at 1 for every ease.
    static float Evaluate(Ease ease, float progress);
    /// `curve` read over progress 0..1 (its own values at the ends, not forced to 0 and 1).
    static float Evaluate(const AnimationCurve& curve, float progress);
};

} // namespace engine
