#pragma once
// Text chores for names shown to designers. Letters are the ASCII letters and every byte of a multi-byte UTF-8
// sequence (so non-ASCII letters are kept whole, and are not capitalised).

#include <string>
#include <string_view>

namespace VeloranFPSRuntime::CoreModules {

class StringExtensions {
public:
    StringExtensions() = delete;

    /// The text with each letter capitalised that is first or follows a non-letter: "fire_mode x" ->
    /// "Fire_Mode X".
    static std::string ToTitle(std::string_view text);
    /// The text with every non-letter removed: "a1-_b" -> "ab".
    static std::string LettersOnly(std::string_view text);
};

} // namespace VeloranFPSRuntime::CoreModules
