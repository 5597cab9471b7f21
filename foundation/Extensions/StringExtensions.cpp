/*
 * Cleans up names byte by byte, with one letter test shared by both functions.
 */
#include "foundation/Extensions/StringExtensions.h"

namespace VeloranFPSRuntime::CoreModules {

namespace {
bool IsLetter(char c) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would fail the 0x80 test
    // without this cast.
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;
}
} // namespace

std::string StringExtensions::ToTitle(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i)
        if (IsLetter(out[i]) && (i == 0 || !IsLetter(out[i - 1])) && out[i] >= 'a' && out[i] <= 'z')
            out[i] = static_cast<char>(out[i] - 'a' + 'A');
    return out;
}

std::string StringExtensions::LettersOnly(std::string_view text) {
    // Every character is examined: one removed never lets the next one through unexamined.
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (IsLetter(c)) out.push_back(c);
    return out;
}

} // namespace VeloranFPSRuntime::CoreModules
