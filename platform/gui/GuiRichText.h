#pragma once
// Colour tags in label text: "<color=#FF0000>error</color> in frame 3" becomes two spans, red and plain.

#include "platform/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A run of text in one colour.
struct GuiTextSpan {
    std::string text;
    Color color;
};

/// Splits `text` at colour tags: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=NAME> (white, black, red, green, blue,
/// yellow, cyan, magenta, gray, grey, clear; any case) start a colour, </color> returns to the one before; tags
/// nest. Text outside tags has `baseColor`. A tag that does not parse, and a </color> with nothing open, stay in the
/// text as written; a tag left open runs to the end. Empty spans are left out, so "" gives no span.
std::vector<GuiTextSpan> ParseGuiRichText(std::string_view text, const Color& baseColor);

} // namespace engine
