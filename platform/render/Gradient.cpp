/*
 * Evaluates a gradient whose colour and alpha come from two independent key lists. SetKeys stores
 * both lists clamped and in time order; Evaluate samples each at the same time and joins the
 * results. Sample depends on that order, since it stops at the first key later than t.
 */
#include "platform/render/Gradient.h"

#include "platform/core/TypeRegistry.h"

#include <algorithm>

namespace engine {

namespace {

template <class Key> void Normalise(std::vector<Key>& keys) {
    for (Key& k : keys)
        k.time = Mathf::Clamp01(k.time);
    // Stability matters: keys sharing a time keep their given order, so two keys at 0.5 between
    // others make a hard step, blending towards the first and starting from the second.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

/// The keys' value at t, read through `value`; `fallback` without keys.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Read value) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return value(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        // Here a.time <= t < b.time. With keys at 0.2 and 0.6, t = 0.3 gives f = 0.1 / 0.4 = 0.25;
        // Fixed holds the earlier key until the next one's time is reached.
        if (t < b.time) {
            if (mode == GradientMode::Fixed) return value(a);
            const float span = b.time - a.time;
            const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
            return value(a) + (value(b) - value(a)) * f;
        }
    }
    return value(keys.back());
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    SetKeys(std::move(colors), std::move(alphas));
}

Gradient Gradient::Linear(const Color& start, const Color& end) {
    return Gradient({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
    Normalise(colorKeys);
    Normalise(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    // Keys may have been edited directly: read them in time order without changing them.
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    const auto sorted = [](const auto& keys) {
        return std::is_sorted(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    };
    // These point at the members and move to a local copy only when a list is out of order, so
    // sorted keys are read without copying.
    const std::vector<GradientColorKey>* ck = &colorKeys;
    const std::vector<GradientAlphaKey>* ak = &alphaKeys;
    if (!sorted(colorKeys)) {
        colors = colorKeys;
        Normalise(colors);
        ck = &colors;
    }
    if (!sorted(alphaKeys)) {
        alphas = alphaKeys;
        Normalise(alphas);
        ak = &alphas;
    }
    Color c = Sample(*ck, t, mode, Color::White(), [](const GradientColorKey& k) { return k.color; });
    // Replaces the alpha that came with the colour keys; without alpha keys the result is opaque.
    c.a = Sample(*ak, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

void Gradient::RegisterType() {
    TESS_REGISTER_ENUM(GradientMode, Blend, Fixed);
    auto c = TESS_REGISTER_TYPE(GradientColorKey, NoBase, engine);
    TESS_FIELD(c, color);
    TESS_FIELD(c, time);
    auto a = TESS_REGISTER_TYPE(GradientAlphaKey, NoBase, engine);
    TESS_FIELD(a, alpha);
    TESS_FIELD(a, time);
    auto g = TESS_REGISTER_TYPE(Gradient, NoBase, engine);
    TESS_FIELD(g, mode);
    TESS_FIELD(g, colorKeys);
    TESS_FIELD(g, alphaKeys);
}

} // namespace engine
