/*
 * Tints a text by the number it currently shows. Each Update parses the displayed text with
 * ReadNumber and, if that succeeds, sets the colour ColorFor blends between the two ends. Nothing
 * is remembered between frames, so any code may change the text.
 */
#include "weapons/Hud/Effects/TextNumberColor.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/graphics/Text.h"

#include <algorithm>
#include <charconv>

namespace VeloranFPSRuntime::UIModules {

std::optional<float> ReadNumber(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12/30" stops at the slash and gives no number rather than
    // 12.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

engine::Color TextNumberColor::ColorFor(float number) const {
    const float range = maxNumber - minNumber;
    // With ends 0 and 30, the number 10 gives a third of the way to the max colour. Equal ends
    // would divide by zero, so they switch hard at maxNumber.
    const float t =
        range != 0.0f ? std::clamp((number - minNumber) / range, 0.0f, 1.0f) : (number >= maxNumber ? 1.0f : 0.0f);
    return minNumberColor + (maxNumberColor - minNumberColor) * t;
}

void TextNumberColor::Update() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    if (const auto number = ReadNumber(text->GetParsedText())) text->color = ColorFor(*number);
}

void TextNumberColor::RegisterType() {
    auto t = TESS_REGISTER_TYPE(TextNumberColor, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, minNumber);
    TESS_FIELD(t, minNumberColor);
    TESS_FIELD(t, maxNumber);
    TESS_FIELD(t, maxNumberColor);
}

} // namespace VeloranFPSRuntime::UIModules
