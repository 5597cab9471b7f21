#include "platform/ui/graphics/TextLayout.h"

#include "platform/math/Mathf.h"
#include "platform/ui/graphics/FontMetrics.h"
#include "platform/ui/graphics/Utf8.h"

#include <cmath>

namespace engine {

namespace {

struct Glyph {
    float advance = 0.0f;
    float lineHeight = 0.0f;
    bool space = false;
    bool newline = false;
};

constexpr float kSlack = 1e-3f; // rounding in the sums must not push a word that fits onto the next line

class LineBreaker {
public:
    LineBreaker(float wrapWidth, float emptyLineHeight)
        : wrap_(wrapWidth > 0.0f && std::isfinite(wrapWidth)), width_(wrapWidth), emptyHeight_(emptyLineHeight) {}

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

    TextBlock Finish(bool anyText) {
        PlaceWord();
        if (anyText) EndLine(false);
        return std::move(block_);
    }

private:
    bool Fits(float w) const { return !wrap_ || w <= width_ + kSlack; }

    void PlaceWord() {
        if (word_.empty()) return;
        if (hasWord_ && !Fits(lineWidth_ + pendingSpace_ + wordWidth_)) EndLine(true);
        lineWidth_ += pendingSpace_;
        pendingSpace_ = 0.0f;
        const bool breakInside = !Fits(lineWidth_ + wordWidth_);
        for (const Glyph& g : word_) {
            if (breakInside && (hasWord_ || lineWidth_ > 0.0f) && !Fits(lineWidth_ + g.advance)) EndLine(true);
            lineWidth_ += g.advance;
            lineHeight_ = Mathf::Max(lineHeight_, g.lineHeight);
            hasWord_ = true;
        }
        dropSpaces_ = false;
        word_.clear();
        wordWidth_ = 0.0f;
    }

    void EndLine(bool soft) {
        const TextLine line{lineWidth_, lineHeight_ > 0.0f ? lineHeight_ : emptyHeight_};
        block_.lines.push_back(line);
        block_.width = Mathf::Max(block_.width, line.width);
        block_.height += line.height;
        lineWidth_ = lineHeight_ = pendingSpace_ = 0.0f;
        hasWord_ = false;
        dropSpaces_ = soft; // spaces where a line was wrapped take no room at the start of the next one
    }

    bool wrap_;
    float width_;
    float emptyHeight_;
    TextBlock block_;
    std::vector<Glyph> word_;
    float wordWidth_ = 0.0f;
    float lineWidth_ = 0.0f;
    float lineHeight_ = 0.0f;
    float pendingSpace_ = 0.0f;
    bool hasWord_ = false;
    bool dropSpaces_ = false;
};

} // namespace

TextBlock TextLayout::Layout(const std::vector<TextRun>& runs, std::string_view font, float fontSize, float wrapWidth,
                             const FontMetrics& metrics) {
    LineBreaker breaker(wrapWidth, metrics.LineHeight(fontSize));
    bool anyText = false;
    for (const TextRun& run : runs) {
        const float size = run.size ? static_cast<float>(*run.size) : fontSize;
        const std::string_view text = run.text;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t n = Utf8::CharLength(text, i);
            const std::string_view ch = text.substr(i, n);
            Glyph g;
            g.newline = ch == "\n";
            g.space = ch == " ";
            if (!g.newline) {
                g.advance = metrics.GlyphAdvance(font, ch, size, run.bold, run.italic);
                g.lineHeight = metrics.LineHeight(size);
            }
            breaker.Add(g);
            anyText = true;
            i += n;
        }
    }
    return breaker.Finish(anyText);
}

int TextLayout::BestFit(const std::vector<TextRun>& runs, std::string_view font, Vector2 box, int minSize, int maxSize,
                        bool wrap, const FontMetrics& metrics) {
    for (int size = maxSize; size > minSize; --size) {
        const TextBlock b = Layout(runs, font, static_cast<float>(size), wrap ? box.x : 0.0f, metrics);
        if (b.width <= box.x + kSlack && b.height <= box.y + kSlack) return size;
    }
    return minSize;
}

} // namespace engine
