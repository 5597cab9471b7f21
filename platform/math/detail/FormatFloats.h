#pragma once
// Shared text form of the maths types: "(1.00, 2.00, 3.00)".

#include <cstdio>
#include <initializer_list>
#include <string>

namespace engine::detail {

/// The values with two decimals, comma separated, in parentheses.
inline std::string FormatFloats(std::initializer_list<float> values) {
    std::string text = "(";
    char buffer[64];
    bool first = true;
    for (const float v : values) {
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
        if (!first) text += ", ";
        text += buffer;
        first = false;
    }
    text += ')';
    return text;
}

} // namespace engine::detail
