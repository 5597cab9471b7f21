/*
 * Supplies character widths from a plugged-in measure, or from a fixed advance when none is set,
 * and marks layouts as outdated after each accepted change.
 */
#include "platform/ui/graphics/FontMetrics.h"

#include "platform/log/Log.h"
#include "platform/ui/canvas/LayoutGeneration.h"

#include <cmath>
#include <utility>

namespace engine {

FontMetrics::FontMetrics(Engine& engine) {
    (void)engine;
}

float FontMetrics::GlyphAdvance(std::string_view font, std::string_view glyph, float size, bool bold,
                                bool italic) const {
    if (measure_) return measure_(font, glyph, size, bold, italic);
    // At size 20 every character advances 10 units.
    return size * kDefaultAdvance;
}

void FontMetrics::SetGlyphMeasure(GlyphMeasure measure) {
    measure_ = std::move(measure);
    detail::BumpLayoutGeneration();
}

bool FontMetrics::SetLineHeightRatio(float ratio) {
    // The negated comparison also rejects NaN, which `ratio <= 0` would let through.
    if (!(ratio > 0.0f) || !std::isfinite(ratio)) {
        Log::Error("FontMetrics: lineHeight ratio {0} must be positive; it stays {1}.", ratio, lineHeight_);
        return false;
    }
    lineHeight_ = ratio;
    detail::BumpLayoutGeneration();
    return true;
}

} // namespace engine
