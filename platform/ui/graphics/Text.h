#pragma once
// A block of text in its RectTransform, optionally with rich-text tags, optionally shrunk or grown to fit.
// The window layer draws the runs with the real font; layout here uses the engine's FontMetrics.

#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector2.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/RichText.h"
#include "platform/ui/graphics/TextLayout.h"
#include "platform/ui/layout/LayoutTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Where the text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class HorizontalWrapMode {
    Wrap,    ///< lines break to stay inside the rectangle's width
    Overflow ///< lines only break at '\n'
};

class Text : public Graphic, public ISerializationCallbacks {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// Font size used until something sets one, in canvas units.
    static constexpr int kDefaultFontSize = 14;
    /// The best-fit range used until something sets one.
    static constexpr int kDefaultMinSize = 10;
    static constexpr int kDefaultMaxSize = 40;

    /// Where the lines sit in the rectangle.
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Font asset name, for the window layer and a plugged-in FontMetrics measure.
    std::string font;

    /// The text as set, tags included.
    const std::string& GetText() const { return text_; }
    /// Replaces the text; re-lays the canvas out when it differs.
    void SetText(std::string text);
    /// Whether tags are read (true) or shown as typed.
    bool GetRichText() const { return richText_; }
    /// See GetRichText.
    void SetRichText(bool enabled);

    /// Size in canvas units (the height of an em).
    int GetFontSize() const { return fontSize_; }
    /// False, with an error naming the value, below 1.
    bool SetFontSize(int size);
    /// True when the size is chosen to fit the rectangle.
    bool GetBestFit() const { return bestFit_; }
    /// With best fit the size is the largest in [minSize, maxSize] at which the text fits the rectangle.
    void SetBestFit(bool enabled);
    /// The range best fit chooses from, in canvas units.
    int GetMinSize() const { return minSize_; }
    int GetMaxSize() const { return maxSize_; }
    /// False, with an error naming the values, unless 1 <= min <= max.
    bool SetBestFitRange(int minSize, int maxSize);
    /// Whether lines wrap at the rectangle's width.
    HorizontalWrapMode GetHorizontalOverflow() const { return wrapMode_; }
    /// See GetHorizontalOverflow.
    void SetHorizontalOverflow(HorizontalWrapMode mode);

    /// The runs and the text without tags (the text as one run when rich text is off).
    const ParsedText& GetParsed() const { return parsed_; }
    /// The text without tags.
    const std::string& GetParsedText() const { return parsed_.plain; }
    /// The styled runs, in order.
    const std::vector<TextRun>& GetRuns() const { return parsed_.runs; }

    /// The size the text is drawn at: the font size, or the best-fit result for the current rectangle.
    int GetResolvedFontSize() const;
    /// The lines as laid out in the current rectangle at the resolved size.
    TextBlock GetTextBlock() const;
    /// What the text asks of a layout group: preferred width unwrapped, preferred height wrapped to `width`.
    LayoutSizes GetLayoutSizes(int axis, float width) const;

    /// A file gives the best-fit range as two members, in either order, where SetBestFitRange takes both at once,
    /// so the pair is checked once both are read: a bad pair is an error and the defaults stay.
    void OnAfterDeserialize() override;

private:
    void Reparse();
    bool Wraps() const { return wrapMode_ == HorizontalWrapMode::Wrap; }

    std::string text_;
    bool richText_ = true;
    int fontSize_ = kDefaultFontSize;
    bool bestFit_ = false;
    int minSize_ = kDefaultMinSize;
    int maxSize_ = kDefaultMaxSize;
    HorizontalWrapMode wrapMode_ = HorizontalWrapMode::Wrap;
    ParsedText parsed_;

    struct FitCache {
        std::uint64_t generation = 0;
        Vector2 box;
        int size = 0;
    };
    mutable FitCache fit_;
};

} // namespace engine
