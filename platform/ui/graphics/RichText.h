#pragma once
// Rich text: <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> and <size=n> tags in a string.
//
// Rules:
//   - tag names and colour names are case-insensitive; a value may be wrapped in "double" or 'single' quotes;
//   - a tag that is malformed, unknown, has a bad value, or closes nothing that is open is plain text;
//   - a closing tag ends the innermost open tag of its kind (tags of different kinds need not nest);
//   - tags still open at the end run to the end;
//   - colour names: aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, gray, lightblue, lime, magenta,
//     maroon, navy, olive, orange, purple, red, silver, teal, white, yellow; sizes are whole numbers above 0.
// Characters are UTF-8 code points; "visible" characters are those outside tags.

#include "platform/math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A stretch of text with one style.
struct TextRun {
    std::string text;           ///< UTF-8, without tags
    bool bold = false;          ///< inside <b>
    bool italic = false;        ///< inside <i>
    std::optional<Color> color; ///< from a <color> tag; none: the Text's own colour
    std::optional<int> size;    ///< from a <size> tag, in canvas units; none: the Text's font size
    bool operator==(const TextRun&) const = default;
};

struct ParsedText {
    std::string plain;         ///< the text without tags
    std::vector<TextRun> runs; ///< consecutive runs always differ in style
};

class RichText {
public:
    /// Splits `text` into styled runs and strips the tags.
    static ParsedText Parse(std::string_view text);
    /// `text` as one unstyled run, tags and all.
    static ParsedText Plain(std::string_view text);
    /// Number of visible characters.
    static int CountVisible(std::string_view text);
    /// The first `visibleCount` visible characters with every tag before them, and closing tags for the ones still
    /// open, so a partly revealed string never shows a tag half-typed or leaks a style. `text` itself when the
    /// count reaches the end; empty for 0 or less.
    static std::string VisiblePrefix(std::string_view text, int visibleCount);
    /// A <color> value: "#RRGGBB", "#RRGGBBAA" or a colour name; nothing for anything else.
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace engine
