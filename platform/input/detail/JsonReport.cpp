/*
 * Checks and fetches JSON values for a reader, and words a message for each problem. A caller gets
 * the text with ReadFile, turns it into a document with Parse, and then looks up members with
 * Field or the typed lookups built on it. Failures are appended to the caller's error list, which
 * the report only refers to, and come back as an empty result. Lookups take the path of the
 * enclosing object and extend it with JsonChild, so nested readers only need to pass their own
 * path down.
 */
#include "platform/input/detail/JsonReport.h"

#include "platform/core/JsonText.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::detail {

namespace {

// The article is part of the text so that it fits after "found". Signed, unsigned and floating
// numbers are separate kinds in the library and share the default case.
std::string TypeName(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    default:
        return "a number";
    }
}

} // namespace

// Leaving out the dot for an empty parent keeps a root member as "name" rather than ".name".
std::string JsonChild(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

// Works on a member name as well as a full path: JsonChild("maps[0]", JsonItem("actions", 2))
// gives "maps[0].actions[2]".
std::string JsonItem(const std::string& parent, std::size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

std::string JsonShort(const nlohmann::json& value) {
    std::string text = value.dump();
    constexpr std::size_t limit = 60;
    // The dots count towards the limit: a text of 61 bytes keeps its first 57 and ends up 60 long,
    // while one of exactly 60 is left whole.
    if (text.size() > limit) text = text.substr(0, limit - 3) + "...";
    return text;
}

// An empty path stands for the document itself. Error("", "missing") for file "a.json" gives
// "a.json: (root): missing".
void JsonReport::Error(const std::string& path, const std::string& problem) {
    errors_.push_back(file_ + ": " + (path.empty() ? std::string("(root)") : path) + ": " + problem);
}

std::optional<std::string> JsonReport::ReadFile(const std::filesystem::path& path) {
    // A folder opens as a stream on this system and reads as empty, which the parser would call bad JSON.
    std::error_code ec;
    // The error_code form does not throw for a path that cannot be examined; it gives false, and
    // the open below reports the failure.
    if (std::filesystem::is_directory(path, ec)) {
        errors_.push_back(file_ + ": is a directory, not a file");
        return std::nullopt;
    }
    // Binary mode keeps the bytes unchanged, so the positions the parser reports match the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors_.push_back(file_ + ": cannot be opened for reading");
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail flag on text, not on in, so it comes back as an empty string and
    // is left for Parse to judge.
    text << in.rdbuf();
    if (in.bad()) {
        errors_.push_back(file_ + ": could not be read");
        return std::nullopt;
    }
    return text.str();
}

std::optional<nlohmann::json> JsonReport::Parse(std::string_view text) {
    JsonTextError error;
    std::optional<nlohmann::json> json = ParseJsonText<nlohmann::json>(text, error);
    if (json) return json;
    if (error.byte == 0) { // no place to give, as for a number beyond double's range
        errors_.push_back(file_ + ": not valid JSON (" + error.message + ")");
        return std::nullopt;
    }
    // The parser counts bytes; designers count lines.
    const std::size_t end = std::min<std::size_t>(error.byte - 1, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    errors_.push_back(file_ + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                      ": not valid JSON (" + error.message + ")");
    return std::nullopt;
}

// Only a non-object gives false. Unknown members are reported but the result stays true, so the
// caller can go on to read the known ones.
bool JsonReport::CheckObject(const nlohmann::json& value, const std::string& path,
                             const std::vector<std::string_view>& allowed) {
    if (!value.is_object()) {
        Error(path, "expected an object, found " + TypeName(value));
        return false;
    }
    for (const auto& [key, member] : value.items()) {
        bool known = false;
        for (std::string_view a : allowed)
            known = known || key == a;
        if (known) continue;
        // Builds the quoted list for the message; allowed names name and maps become "name",
        // "maps".
        std::string list;
        for (std::string_view a : allowed)
            list += (list.empty() ? "\"" : ", \"") + std::string(a) + "\"";
        Error(JsonChild(path, key), "unknown field (expected one of " + list + ")");
    }
    return true;
}

// The pointer refers into the given object and is valid only while that object lives and the
// member stays. A member whose value is null counts as present, so it fails a later type check
// instead of being called missing.
const nlohmann::json* JsonReport::Field(const nlohmann::json& object, const std::string& path, std::string_view key,
                                        bool required) {
    const auto it = object.find(key);
    if (it != object.end()) return &*it;
    if (required) Error(JsonChild(path, key), "missing");
    return nullptr;
}

std::optional<std::string> JsonReport::String(const nlohmann::json& object, const std::string& path,
                                              std::string_view key, bool required) {
    const nlohmann::json* v = Field(object, path, key, required);
    if (!v) return std::nullopt;
    // Tested before get, which throws for a value of another type. An optional member of the wrong
    // type is still an error; only its absence is silent.
    if (!v->is_string()) {
        Error(JsonChild(path, key), "expected a string, found " + TypeName(*v) + " " + JsonShort(*v));
        return std::nullopt;
    }
    return v->get<std::string>();
}

std::optional<double> JsonReport::Number(const nlohmann::json& object, const std::string& path, std::string_view key,
                                         bool required) {
    const nlohmann::json* v = Field(object, path, key, required);
    if (!v) return std::nullopt;
    if (!v->is_number()) {
        Error(JsonChild(path, key), "expected a number, found " + TypeName(*v) + " " + JsonShort(*v));
        return std::nullopt;
    }
    const double number = v->get<double>();
    // A value built in code, unlike parsed text, can hold infinity or NaN. The library writes
    // these as null, which is what the message then shows.
    if (!std::isfinite(number)) {
        Error(JsonChild(path, key), "expected a finite number, found " + JsonShort(*v));
        return std::nullopt;
    }
    return number;
}

std::optional<long long> JsonReport::Integer(const nlohmann::json& object, const std::string& path,
                                             std::string_view key, bool required) {
    const nlohmann::json* v = Field(object, path, key, required);
    if (!v) return std::nullopt;
    // Goes by how the number is stored: 2 is accepted, while 2.0 is a floating number and is
    // refused.
    if (!v->is_number_integer()) {
        Error(JsonChild(path, key), "expected a whole number, found " + JsonShort(*v));
        return std::nullopt;
    }
    return v->get<long long>();
}

// An empty array is a valid result and gives a non-null pointer, so callers can tell it from an
// absent member.
const nlohmann::json* JsonReport::Array(const nlohmann::json& object, const std::string& path, std::string_view key,
                                        bool required) {
    const nlohmann::json* v = Field(object, path, key, required);
    if (v && !v->is_array()) {
        Error(JsonChild(path, key), "expected an array, found " + TypeName(*v));
        return nullptr;
    }
    return v;
}

// Here path names the value itself, not its parent. The size is tested before the elements are
// touched, which makes the indexing valid.
std::optional<Vector2> JsonReport::ToVector2(const nlohmann::json& value, const std::string& path) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        Error(path, "expected [x, y] with two numbers, found " + JsonShort(value));
        return std::nullopt;
    }
    const Vector2 v(value[0].get<float>(), value[1].get<float>());
    // Checked after the conversion because a number may fit a double but not a float: 1e39 turns
    // infinite here and is refused.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
        Error(path, "expected finite numbers, found " + JsonShort(value));
        return std::nullopt;
    }
    return v;
}

} // namespace engine::detail
