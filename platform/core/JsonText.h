#pragma once
// Parsing JSON text without letting the library's exceptions out.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Why a text is not JSON.
struct JsonTextError {
    /// The library's message without its bracketed error code, e.g. "number overflow parsing '1e400'".
    std::string message;
    /// 1-based offset of the byte the parser stopped at; 0 when the library gives no place.
    std::size_t byte = 0;
};

/// Deepest nesting of arrays and objects a text may have: the readers of the parsed values walk them recursively.
constexpr std::size_t kMaxJsonDepth = 512;

/// Parses `text`; nullopt with `error` filled on any error of the JSON library (syntax, a number beyond double's
/// range, ...) and on nesting deeper than kMaxJsonDepth. J is `nlohmann::ordered_json` (engine::Json) or
/// `nlohmann::json`.
template <class J> std::optional<J> ParseJsonText(std::string_view text, JsonTextError& error);

extern template std::optional<nlohmann::ordered_json> ParseJsonText<nlohmann::ordered_json>(std::string_view,
                                                                                            JsonTextError&);
extern template std::optional<nlohmann::json> ParseJsonText<nlohmann::json>(std::string_view, JsonTextError&);

} // namespace engine
