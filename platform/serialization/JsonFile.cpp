/*
 * Moves JSON between files and memory, and enters failures to open, parse or write in the caller's
 * report. Read loads the whole text and hands it to Parse; Write gets its text from Dump. Dump has
 * its own layout, two spaces per level, in which flat arrays and objects with a single plain
 * member stay on one line.
 */
#include "platform/serialization/JsonFile.h"

#include "platform/core/JsonText.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<Json> JsonFile::Read(const std::filesystem::path& path, const std::string& file, LoadReport& report) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report.Add(file, "", "cannot be opened");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        report.Add(file, "", "cannot be read");
        return std::nullopt;
    }
    return Parse(text.str(), file, report);
}

std::optional<Json> JsonFile::Parse(const std::string& text, const std::string& file, LoadReport& report) {
    JsonTextError error;
    std::optional<Json> json = ParseJsonText<Json>(text, error);
    if (!json) report.Add(file, "", "malformed JSON: " + error.message);
    return json;
}

namespace {
bool IsFlat(const Json& j) {
    for (const Json& e : j)
        if (e.is_structured()) return false;
    return true;
}

// `indent` belongs to the line on which the value starts. The caller has already written that
// line's beginning, so only nested lines and the closing bracket are padded: at indent 0 members
// start at column 2, and their own members at 4.
void DumpValue(const Json& j, int indent, std::string& out) {
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    if (j.is_array()) {
        // [1, 2, 3] stays on one line, while [[1, 2], [3, 4]] gives each inner array a line of its
        // own.
        if (j.empty() || IsFlat(j)) { // vectors, colours and keys stay on one line
            out += '[';
            for (std::size_t i = 0; i < j.size(); ++i)
                out += (i ? ", " : "") + j[i].dump();
            out += ']';
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < j.size(); ++i) {
            out += pad;
            DumpValue(j[i], indent + 2, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + ']';
    } else if (j.is_object()) {
        if (j.empty()) {
            out += "{}";
            return;
        }
        if (j.size() == 1 && !j.begin().value().is_structured()) { // references: {"$ref": 3}
            out += "{" + Json(j.begin().key()).dump() + ": " + j.begin().value().dump() + "}";
            return;
        }
        out += "{\n";
        std::size_t i = 0;
        for (auto it = j.begin(); it != j.end(); ++it, ++i) {
            // The key is dumped as a JSON string so that quotes and control characters in it are
            // escaped.
            out += pad + Json(it.key()).dump() + ": ";
            DumpValue(it.value(), indent + 2, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + '}';
    } else {
        out += j.dump();
    }
}
} // namespace

std::string JsonFile::Dump(const Json& json) {
    std::string out;
    DumpValue(json, 0, out);
    out += '\n';
    return out;
}

bool JsonFile::Write(const std::filesystem::path& path, const Json& json, const std::string& file, LoadReport& report) {
    std::ofstream outFile(path, std::ios::binary | std::ios::trunc);
    const std::string text = Dump(json);
    outFile.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered, so a full disk shows up in the test below. A failed
    // open is caught there as well, since the stream stays in its failed state.
    outFile.close();
    if (!outFile) {
        report.Add(file, "", "cannot be written");
        return false;
    }
    return true;
}

} // namespace engine
