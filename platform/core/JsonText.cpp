#include "platform/core/JsonText.h"

namespace engine {

template <class J> std::optional<J> ParseJsonText(std::string_view text, JsonTextError& error) {
    try {
        return J::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // what() starts with the library's own error code in brackets.
        std::string what = e.what();
        if (const auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        error.message = what;
        if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&e)) error.byte = parse->byte;
        return std::nullopt;
    }
}

template std::optional<nlohmann::ordered_json> ParseJsonText<nlohmann::ordered_json>(std::string_view, JsonTextError&);
template std::optional<nlohmann::json> ParseJsonText<nlohmann::json>(std::string_view, JsonTextError&);

} // namespace engine
