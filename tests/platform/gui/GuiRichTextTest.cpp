/*
 * Runs marked-up strings through ParseGuiRichText and compares the text and colour of each span
 * with a table.
 */
#include "platform/gui/GuiRichText.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::test {

TEST(GuiRichText, SplitsTextIntoColouredSpans) {
    using Spans = std::vector<std::pair<std::string, Color>>;
    const Color base = Color::Gray();
    struct Case {
        const char* text;
        Spans expected;
    };
    // A closing tag returns to the colour around it, so "d" is red again after the blue "c". Tags
    // with an unknown colour, a short hex value or no end, and closing tags without an opening
    // one, stay in the text as written. An empty coloured stretch gives no span, and alpha 80 in
    // hex is 128.
    const Case cases[] = {
        {"", {}},
        {"plain", {{"plain", base}}},
        {"<color=#FF0000>err</color> ok", {{"err", Color::Red()}, {" ok", base}}},
        {"<color=#00FF0080>half</color>", {{"half", Color(Color32(0, 255, 0, 128))}}},
        {"<color=YELLOW>warn</color>", {{"warn", Color::Yellow()}}},
        {"a<color=red>b<color=blue>c</color>d</color>e",
         {{"a", base}, {"b", Color::Red()}, {"c", Color::Blue()}, {"d", Color::Red()}, {"e", base}}},
        {"<color=red>open to the end", {{"open to the end", Color::Red()}}},
        {"x</color>y", {{"x</color>y", base}}},
        {"<color=nocolour>z</color>", {{"<color=nocolour>z</color>", base}}},
        {"<color=#12>z", {{"<color=#12>z", base}}},
        {"a < b <color=red", {{"a < b <color=red", base}}},
        {"<color=red></color><b>", {{"<b>", base}}},
    };
    for (const Case& c : cases) {
        Spans got;
        for (const GuiTextSpan& s : ParseGuiRichText(c.text, base))
            got.emplace_back(s.text, s.color);
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

} // namespace engine::test
