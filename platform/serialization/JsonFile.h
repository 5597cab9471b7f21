#pragma once
// Reading and writing the JSON files under assets/.

#include "platform/core/TypeRegistry.h"
#include "platform/serialization/LoadReport.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class JsonFile {
public:
    /// Reads and parses a file; nullopt when it cannot be read or is not JSON, with an error for `file` (the name
    /// used in messages) that gives the parser's line and column.
    static std::optional<Json> Read(const std::filesystem::path& path, const std::string& file, LoadReport& report);
    /// Parses text; errors as Read.
    static std::optional<Json> Parse(const std::string& text, const std::string& file, LoadReport& report);
    /// The text files are written in: two-space indents, arrays of plain values and objects of one plain member
    /// (references) on one line, a final newline.
    static std::string Dump(const Json& json);
    /// Writes Dump(json) to `path`; false (with an error) when it cannot.
    static bool Write(const std::filesystem::path& path, const Json& json, const std::string& file, LoadReport& report);
};

} // namespace engine
