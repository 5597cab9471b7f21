/*
 * Validates and stores the settings of a canvas's scale and turns them, with a screen size, into
 * one factor. A rejected value is logged and leaves the old one in place, so the computation can
 * rely on positive reference sides and a match within range. Accepted values bump the layout
 * generation, which makes cached layouts recompute at their next read.
 */
#include "platform/ui/canvas/CanvasScaler.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/ui/UIProperty.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/canvas/LayoutGeneration.h"

#include <cmath>

namespace engine {

void CanvasScaler::SetScaleMode(ScaleMode mode) {
    mode_ = mode;
    detail::BumpLayoutGeneration();
}

bool CanvasScaler::SetScaleFactor(float factor) {
    // The comparison is negated so that NaN, which compares false with everything, is rejected
    // too; infinity needs the separate test.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Log::Error("CanvasScaler on '{0}': scaleFactor {1} must be positive; it stays {2}.", GetGameObject().GetName(),
                   factor, scaleFactor_);
        return false;
    }
    scaleFactor_ = factor;
    detail::BumpLayoutGeneration();
    return true;
}

bool CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f) || !std::isfinite(resolution.x) ||
        !std::isfinite(resolution.y)) {
        Log::Error("CanvasScaler on '{0}': referenceResolution {1} must be positive; it stays {2}.",
                   GetGameObject().GetName(), resolution, referenceResolution_);
        return false;
    }
    referenceResolution_ = resolution;
    detail::BumpLayoutGeneration();
    return true;
}

bool CanvasScaler::SetMatchWidthOrHeight(float match) {
    // NaN fails both comparisons and is therefore refused along with values outside the range.
    if (!(match >= 0.0f && match <= 1.0f)) {
        Log::Error("CanvasScaler on '{0}': matchWidthOrHeight {1} is outside [0, 1]; it stays {2}.",
                   GetGameObject().GetName(), match, match_);
        return false;
    }
    match_ = match;
    detail::BumpLayoutGeneration();
    return true;
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenPixels) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    // Blending in log space keeps the result symmetric: doubling the width and halving the height at match 0.5
    // leaves the scale at 1 instead of favouring either side.
    const float logW = std::log2(screenPixels.x / referenceResolution_.x);
    const float logH = std::log2(screenPixels.y / referenceResolution_.y);
    // With a reference of 800 x 600, a screen of 1600 x 600 and match 0.5, the logs are 1 and 0,
    // the blend is 0.5 and the factor is about 1.41. Match 0 would give 2 and match 1 would give
    // 1.
    return std::exp2(Mathf::Lerp(logW, logH, match_));
}

void CanvasScaler::RegisterType() {
    TESS_REGISTER_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize);
    auto t = TESS_REGISTER_TYPE(CanvasScaler, Component, Engine::UI);
    // Registered through the setters rather than as plain fields, so the accessors given here
    // carry the range checks and the generation bump.
    detail::Property(t, "scaleMode", &CanvasScaler::GetScaleMode, &CanvasScaler::SetScaleMode);
    detail::Property(t, "scaleFactor", &CanvasScaler::GetScaleFactor, &CanvasScaler::SetScaleFactor,
                     "a positive number");
    detail::Property(t, "referenceResolution", &CanvasScaler::GetReferenceResolution,
                     &CanvasScaler::SetReferenceResolution, "two positive numbers");
    detail::Property(t, "matchWidthOrHeight", &CanvasScaler::GetMatchWidthOrHeight,
                     &CanvasScaler::SetMatchWidthOrHeight, "a number from 0 to 1");
}

} // namespace engine
