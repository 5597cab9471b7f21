/*
 * Parses in two passes: a bracket scan refuses text that nests too deep before any value is built,
 * then the library's parser runs and its exceptions become a message and an offset. The template
 * body lives here, so it links only for the two types instantiated at the end.
 */
#include "platform/core/JsonText.h"

namespace engine {

namespace {
/// 1-based offset of the bracket that nests deeper than kMaxJsonDepth, or 0.
std::size_t TooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket at depth 0 is left for the parser to report; the unsigned
            // depth would wrap if it were counted.
            --depth;
        }
    }
    return 0;
}
} // namespace

template <class J> std::optional<J> ParseJsonText(std::string_view text, JsonTextError& error) {
    if (const std::size_t at = TooDeepAt(text); at != 0) {
        error.message = "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        error.byte = at;
        return std::nullopt;
    }
    try {
        return J::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // what() starts with the library's own error code in brackets.
        std::string what = e.what();
        if (const auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        error.message = what;
        // Among the library's exceptions only a parse error carries a byte position.
        if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&e)) error.byte = parse->byte;
        return std::nullopt;
    }
}

template std::optional<nlohmann::ordered_json> ParseJsonText<nlohmann::ordered_json>(std::string_view, JsonTextError&);
template std::optional<nlohmann::json> ParseJsonText<nlohmann::json>(std::string_view, JsonTextError&);

} // namespace engine
