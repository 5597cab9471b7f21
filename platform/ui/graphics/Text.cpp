/*
 * Keeps a text's settings, its parsed runs and its measured size in step. SetText and SetRichText
 * parse the string once, and all measuring then works from those runs. The setters bump the layout
 * generation, which also marks the cached best-fit size as stale. Loading stores the best-fit
 * range directly, so OnAfterDeserialize checks it and bumps the generation itself.
 */
#include "platform/ui/graphics/Text.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/UIProperty.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/canvas/LayoutGeneration.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/graphics/FontMetrics.h"

#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// Without a current engine, one default FontMetrics is built on first use and shared, so text can
// still be measured.
const FontMetrics& Metrics() {
    if (Engine* e = Engine::Current()) return e->GetService<FontMetrics>();
    static const FontMetrics headless;
    return headless;
}

} // namespace

void Text::SetText(std::string text) {
    // Setting the same string again costs neither a parse nor a new layout.
    if (text == text_) return;
    text_ = std::move(text);
    Reparse();
}

void Text::SetRichText(bool enabled) {
    if (enabled == richText_) return;
    richText_ = enabled;
    Reparse();
}

void Text::Reparse() {
    parsed_ = richText_ ? RichText::Parse(text_) : RichText::Plain(text_);
    detail::BumpLayoutGeneration();
}

bool Text::SetFontSize(int size) {
    if (size < 1) {
        Log::Error("Text on '{0}': fontSize {1} must be at least 1; it stays {2}.", GetGameObject().GetName(), size,
                   fontSize_);
        return false;
    }
    fontSize_ = size;
    detail::BumpLayoutGeneration();
    return true;
}

void Text::SetBestFit(bool enabled) {
    bestFit_ = enabled;
    detail::BumpLayoutGeneration();
}

bool Text::SetBestFitRange(int minSize, int maxSize) {
    // Both limits change together or not at all: 10 / 10 is accepted, 12 / 10 leaves the old pair.
    if (minSize < 1 || maxSize < minSize) {
        Log::Error("Text on '{0}': best fit minSize {1} / maxSize {2} need 1 <= minSize <= maxSize; they stay "
                   "{3} / {4}.",
                   GetGameObject().GetName(), minSize, maxSize, minSize_, maxSize_);
        return false;
    }
    minSize_ = minSize;
    maxSize_ = maxSize;
    detail::BumpLayoutGeneration();
    return true;
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    wrapMode_ = mode;
    detail::BumpLayoutGeneration();
}

int Text::GetResolvedFontSize() const {
    if (!bestFit_) return fontSize_;
    const RectTransform* rt = GetRectTransform();
    const Vector2 box = rt ? rt->GetSize() : Vector2::Zero();
    const std::uint64_t gen = detail::LayoutGeneration();
    // The fit is searched again only when the generation or the box has changed. Runs, range and
    // wrap mode are covered by the generation, so a new setter that affects the fit must bump it
    // too.
    if (fit_.generation != gen || !(fit_.box == box)) {
        fit_.size = TextLayout::BestFit(parsed_.runs, font, box, minSize_, maxSize_, Wraps(), Metrics());
        fit_.generation = gen;
        fit_.box = box;
    }
    return fit_.size;
}

TextBlock Text::GetTextBlock() const {
    const RectTransform* rt = GetRectTransform();
    // Width 0 means no wrapping, as in LineBreaker; a text without a RectTransform gets it too.
    const float width = rt && Wraps() ? rt->GetSize().x : 0.0f;
    return TextLayout::Layout(parsed_.runs, font, static_cast<float>(GetResolvedFontSize()), width, Metrics());
}

LayoutSizes Text::GetLayoutSizes(int axis, float width) const {
    LayoutSizes s;
    // Uses the set font size even with best fit on, because the fitted size depends on the
    // rectangle, which a layout group may be deriving from this result.
    const auto size = static_cast<float>(fontSize_);
    if (axis == 0)
        s.preferred = TextLayout::Layout(parsed_.runs, font, size, 0.0f, Metrics()).width;
    else
        s.preferred = TextLayout::Layout(parsed_.runs, font, size, Wraps() ? width : 0.0f, Metrics()).height;
    return s;
}

void Text::OnAfterDeserialize() {
    // The range went in member by member, past SetBestFitRange: let the layout see it as it sees a set range.
    detail::BumpLayoutGeneration();
    if (minSize_ >= 1 && minSize_ <= maxSize_) return;
    // Both limits are reset even when one is at fault. A file giving only minSize 50 fails against
    // the default 40 and ends at 10 / 40.
    const int lo = std::exchange(minSize_, kDefaultMinSize);
    const int hi = std::exchange(maxSize_, kDefaultMaxSize);
    throw std::invalid_argument(Log::Format("best fit minSize {0} / maxSize {1} need 1 <= minSize <= maxSize; they "
                                            "stay {2} / {3}",
                                            lo, hi, minSize_, maxSize_));
}

void Text::RegisterType() {
    TESS_REGISTER_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                       LowerCenter, LowerRight);
    TESS_REGISTER_ENUM(HorizontalWrapMode, Wrap, Overflow);

    auto t = TESS_REGISTER_TYPE(Text, Graphic, Engine::UI);
    // Going through the setters rebuilds the runs on load, whichever of text and richText comes
    // first.
    detail::Property(t, "text", &Text::GetText, &Text::SetText);
    detail::Property(t, "richText", &Text::GetRichText, &Text::SetRichText);
    TESS_FIELD(t, font);
    detail::Property(t, "fontSize", &Text::GetFontSize, &Text::SetFontSize, "an integer of at least 1");
    TESS_FIELD(t, alignment);
    detail::Property(t, "horizontalOverflow", &Text::GetHorizontalOverflow, &Text::SetHorizontalOverflow);
    detail::Property(t, "bestFit", &Text::GetBestFit, &Text::SetBestFit);
    // Stored as they are and checked as a pair by OnAfterDeserialize (see there).
    t.Field("minSize", &Text::minSize_);
    t.Field("maxSize", &Text::maxSize_);
}

} // namespace engine
