/*
 * Splits label text in one scan from left to right, keeping a stack of colours whose top colours
 * the text being read. A valid opening tag pushes a colour and a closing tag pops one. Anything
 * else that starts with a bracket goes back into the text, one bracket at a time.
 */
#include "platform/gui/GuiRichText.h"

#include "platform/input/KeyCode.h"

#include <optional>

namespace engine {

namespace {

std::optional<Color> ColorValue(std::string_view value) {
    if (!value.empty() && value.front() == '#') return Color::FromHex(value);
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"white", Color::White()}, {"black", Color::Black()},     {"red", Color::Red()},
        {"green", Color::Green()}, {"blue", Color::Blue()},       {"yellow", Color::Yellow()},
        {"cyan", Color::Cyan()},   {"magenta", Color::Magenta()}, {"gray", Color::Gray()},
        {"grey", Color::Gray()},   {"clear", Color::Clear()},
    };
    for (const Named& n : kNames)
        if (EqualsIgnoreCase(n.name, value)) return n.color;
    return std::nullopt;
}

// Neighbouring text of equal colour joins the last span, so "a<b" comes out as one span although
// it arrives here as "a", "<" and "b".
void Append(std::vector<GuiTextSpan>& spans, std::string_view text, const Color& color) {
    if (text.empty()) return;
    if (!spans.empty() && spans.back().color == color) {
        spans.back().text.append(text);
        return;
    }
    spans.push_back({std::string(text), color});
}

} // namespace

std::vector<GuiTextSpan> ParseGuiRichText(std::string_view text, const Color& baseColor) {
    constexpr std::string_view kOpen = "<color=";
    constexpr std::string_view kClose = "</color>";
    std::vector<GuiTextSpan> spans;
    std::vector<Color> stack{baseColor};
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            Append(spans, text.substr(i), stack.back());
            break;
        }
        Append(spans, text.substr(i, lt - i), stack.back());
        const std::string_view rest = text.substr(lt);
        // The base colour at the bottom is never popped, so stack.back() stays valid.
        if (rest.starts_with(kClose) && stack.size() > 1) {
            stack.pop_back();
            i = lt + kClose.size();
            continue;
        }
        if (rest.starts_with(kOpen)) {
            const std::size_t gt = rest.find('>');
            if (gt != std::string_view::npos) {
                if (const auto color = ColorValue(rest.substr(kOpen.size(), gt - kOpen.size()))) {
                    stack.push_back(*color);
                    // gt counts from lt, not from the start of the text: in "<color=red>hi" the
                    // name is the 3 characters from 7, gt is 10, and reading goes on at 11.
                    i = lt + gt + 1;
                    continue;
                }
            }
        }
        Append(spans, "<", stack.back()); // not a tag: the bracket is text
        i = lt + 1;
    }
    return spans;
}

} // namespace engine
