#pragma once
// A colour that changes along 0..1: particle colour over lifetime, line and trail colours from start to end. Colour
// keys and alpha keys are separate, so a fade-out needs no colour keys at all.

#include "platform/math/Color.h"

#include <vector>

namespace engine {

struct GradientColorKey {
    Color color = Color::White(); ///< alpha ignored: alpha comes from the alpha keys
    float time = 0.0f;            ///< position along the gradient, 0..1
};

struct GradientAlphaKey {
    /// Opacity, 0..1.
    float alpha = 1.0f;
    float time = 0.0f; ///< position along the gradient, 0..1
};

/// Between keys: Blend interpolates linearly, Fixed holds each key's value until the next key.
enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    /// How values between keys are found.
    GradientMode mode = GradientMode::Blend;
    /// Kept sorted by time. Without colour keys the colour is white; without alpha keys alpha is 1.
    std::vector<GradientColorKey> colorKeys;
    /// Kept sorted by time (see colorKeys).
    std::vector<GradientAlphaKey> alphaKeys;

    /// White and opaque everywhere.
    Gradient() = default;
    /// Keys in any order; they are sorted by time and their times clamped to 0..1.
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    /// From one colour (alpha included) at 0 to another at 1.
    static Gradient Linear(const Color& start, const Color& end);

    /// Replaces the keys (sorted and clamped as the constructor does).
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    /// The colour at t (clamped to 0..1). Before the first key the first key's value holds; after the last, the
    /// last's.
    Color Evaluate(float t) const;
    /// True when there are no keys at all (evaluates to opaque white).
    bool IsEmpty() const { return colorKeys.empty() && alphaKeys.empty(); }

    /// Registers Gradient and its keys for files; called by RegisterRenderTypes.
    static void RegisterType();
};

} // namespace engine
