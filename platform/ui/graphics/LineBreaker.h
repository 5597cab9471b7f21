#pragma once
// Word wrapping shared by text layout (sizes) and text drawing (glyph positions), so that both break lines in the
// same places. Words break at spaces; a word wider than the whole line breaks between its characters; spaces at a
// wrapped line's start take no room; "\n" ends a line.

#include <cmath>
#include <utility>
#include <vector>

namespace engine {

/// Rounding in the sums of advances must not push a word that fits onto the next line.
inline constexpr float kLineBreakSlack = 1e-3f;

/// `Glyph` has `advance` (pixels), `space` and `newline`. `Sink` receives `Place(const Glyph&, float x)` for each
/// glyph kept on the current line (x from the line's start) and `EndLine(float width)` when a line ends.
template <class Glyph, class Sink> class LineBreaker {
public:
    /// `wrapWidth` at or below 0, or not finite, never wraps.
    LineBreaker(float wrapWidth, Sink& sink)
        : wrap_(wrapWidth > 0.0f && std::isfinite(wrapWidth)), width_(wrapWidth), sink_(sink) {}

    void Add(const Glyph& g) {
        if (g.newline) {
            PlaceWord();
            EndLine(false);
        } else if (g.space) {
            PlaceWord();
            if (!dropSpaces_) pendingSpace_ += g.advance;
        } else {
            word_.push_back(g);
            wordWidth_ += g.advance;
        }
    }

    /// Places what is left; `anyText` ends the last line (an empty text has no line).
    void Finish(bool anyText) {
        PlaceWord();
        if (anyText) EndLine(false);
    }

private:
    bool Fits(float w) const { return !wrap_ || w <= width_ + kLineBreakSlack; }

    void PlaceWord() {
        if (word_.empty()) return;
        if (hasWord_ && !Fits(lineWidth_ + pendingSpace_ + wordWidth_)) EndLine(true);
        lineWidth_ += pendingSpace_;
        pendingSpace_ = 0.0f;
        const bool breakInside = !Fits(lineWidth_ + wordWidth_);
        for (const Glyph& g : word_) {
            if (breakInside && (hasWord_ || lineWidth_ > 0.0f) && !Fits(lineWidth_ + g.advance)) EndLine(true);
            sink_.Place(g, lineWidth_);
            lineWidth_ += g.advance;
            hasWord_ = true;
        }
        dropSpaces_ = false;
        word_.clear();
        wordWidth_ = 0.0f;
    }

    void EndLine(bool soft) {
        sink_.EndLine(lineWidth_);
        lineWidth_ = pendingSpace_ = 0.0f;
        hasWord_ = false;
        dropSpaces_ = soft; // spaces where a line was wrapped take no room at the start of the next one
    }

    bool wrap_;
    float width_;
    Sink& sink_;
    std::vector<Glyph> word_;
    float wordWidth_ = 0.0f;
    float lineWidth_ = 0.0f;
    float pendingSpace_ = 0.0f;
    bool hasWord_ = false;
    bool dropSpaces_ = false;
};

} // namespace engine
