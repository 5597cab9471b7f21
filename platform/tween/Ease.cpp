/*
 * Turns linear progress into eased progress. Easing::Evaluate settles both ends itself and passes
 * only values strictly between 0 and 1 to Raw, which picks the formula for the ease. Raw leans on
 * Power for the polynomial eases and on OutBounce for all three bounces. Everything here is a pure
 * function without shared state.
 */
#include "platform/tween/Ease.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kBack = 1.70158f;            // overshoot of the Back eases (about 10 %)
constexpr float kBackInOut = kBack * 1.525f; // the same overshoot for each half of InOutBack
// Raw multiplies this by 10 * t, so the sine makes one full wave each time t grows by 0.3. With
// kElasticInOut and 20 * t a wave takes 0.225.
constexpr float kElastic = 2.0f * Mathf::Pi / 3.0f;
constexpr float kElasticInOut = 2.0f * Mathf::Pi / 4.5f;

// Four parabolas that meet at height 1. Because n equals d * d, the first one reaches 1 at t = 1 /
// d. The second is centred on 1.5 / d and half as wide: at its edges it gives 0.25 + 0.75 = 1, and
// at its centre it dips to 0.75. Changing n, d or an offset alone opens a jump between the pieces.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The out form is the in form turned around both axes. The in-out halves meet at 0.5: for p = 2,
// the first gives 2 * 0.25 = 0.5 there and the second 1 - 1 * 0.5 = 0.5.
float Power(float t, int p, int kind) {
    // kind 0: in, 1: out, 2: in-out
    switch (kind) {
    case 0:
        return std::pow(t, static_cast<float>(p));
    case 1:
        return 1.0f - std::pow(1.0f - t, static_cast<float>(p));
    default:
        return t < 0.5f ? std::pow(2.0f, static_cast<float>(p - 1)) * std::pow(t, static_cast<float>(p))
                        : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(p)) * 0.5f;
    }
}

float Raw(Ease e, float t) {
    using Mathf::Pi;
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Pi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * Pi * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
        return Power(t, 2, 0);
    case Ease::OutQuad:
        return Power(t, 2, 1);
    case Ease::InOutQuad:
        return Power(t, 2, 2);
    case Ease::InCubic:
        return Power(t, 3, 0);
    case Ease::OutCubic:
        return Power(t, 3, 1);
    case Ease::InOutCubic:
        return Power(t, 3, 2);
    case Ease::InQuart:
        return Power(t, 4, 0);
    case Ease::OutQuart:
        return Power(t, 4, 1);
    case Ease::InOutQuart:
        return Power(t, 4, 2);
    case Ease::InQuint:
        return Power(t, 5, 0);
    case Ease::OutQuint:
        return Power(t, 5, 1);
    case Ease::InOutQuint:
        return Power(t, 5, 2);
    case Ease::InExpo:
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc:
        // The circle eases need t within 0..1. Beyond 1 the root would be taken of a negative
        // number and give NaN.
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) * 0.5f;
    case Ease::InBack:
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
        const float u = 2.0f * t;
        return t < 0.5f ? u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f
                        : ((u - 2.0f) * (u - 2.0f) * ((kBackInOut + 1.0f) * (u - 2.0f) + kBackInOut) + 2.0f) * 0.5f;
    }
    case Ease::InElastic:
        // The phase offset makes the curve meet its end: at t = 1 the sine's argument is -0.75 *
        // kElastic, a quarter wave below zero, so the result is -1 * -1 = 1.
        return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
    case Ease::OutElastic:
        return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic:
        return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) * 0.5f
                        : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) * 0.5f + 1.0f;
    case Ease::InBounce:
        // The other two bounces are built from OutBounce: mirrored for the in form, and both forms
        // squeezed into half the time and half the height for in-out.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by an Ease value outside the enumerators, which then moves linearly.
    return t;
}

} // namespace

// NaN fails the first comparison and so gives 0. InExpo shows why the start is pinned: its formula
// gives 2^-10, about 0.001, at progress 0.
float Easing::Evaluate(Ease ease, float progress) {
    // The closed forms miss the ends by a rounding error or (the exponential ones) by design: pin them, so a
    // finished tween lands exactly on its end value.
    if (!(progress > 0.0f)) return 0.0f;
    if (progress >= 1.0f) return 1.0f;
    return Raw(ease, progress);
}

float Easing::Evaluate(const AnimationCurve& curve, float progress) {
    return curve.Evaluate(Mathf::Clamp01(progress));
}

} // namespace engine
