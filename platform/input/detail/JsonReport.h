#pragma once
// Reading designer-written JSON with messages that name the file and the JSON path of every problem.
// Shared by the action-asset and the input-script readers.

#include "platform/math/Vector2.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

/// Collects problems as "<file>: <json path>: <what is wrong>"; the root is written "(root)".
class JsonReport {
public:
    JsonReport(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

    void Error(const std::string& path, const std::string& problem);
    /// Adds a message that already names the file and the path.
    void Add(std::string message) { errors_.push_back(std::move(message)); }
    std::size_t Count() const { return errors_.size(); }
    const std::string& File() const { return file_; }

    /// The text of a file; nothing, with an error, when it cannot be read.
    std::optional<std::string> ReadFile(const std::filesystem::path& path);
    /// The document; nothing, with an error giving the line and column, when the text is not JSON.
    std::optional<nlohmann::json> Parse(std::string_view text);

    /// True when `value` is an object whose keys are all in `allowed`; reports a non-object and each unknown key.
    bool CheckObject(const nlohmann::json& value, const std::string& path,
                     const std::vector<std::string_view>& allowed);
    /// The member, or nullptr (with an error when required).
    const nlohmann::json* Field(const nlohmann::json& object, const std::string& path, std::string_view key,
                                bool required);
    /// A string member; nothing (with an error when required or of another type) when absent or wrong.
    std::optional<std::string> String(const nlohmann::json& object, const std::string& path, std::string_view key,
                                      bool required);
    /// A finite number member; as String.
    std::optional<double> Number(const nlohmann::json& object, const std::string& path, std::string_view key,
                                 bool required);
    /// A whole-number member; as String.
    std::optional<long long> Integer(const nlohmann::json& object, const std::string& path, std::string_view key,
                                     bool required);
    /// An array member; as String.
    const nlohmann::json* Array(const nlohmann::json& object, const std::string& path, std::string_view key,
                                bool required);
    /// A value given as [x, y] with two finite numbers; nothing, with an error, otherwise.
    std::optional<Vector2> ToVector2(const nlohmann::json& value, const std::string& path);

private:
    std::string file_;
    std::vector<std::string>& errors_;
};

/// "parent.key", or "key" at the root.
std::string JsonChild(const std::string& parent, std::string_view key);
/// "parent[index]".
std::string JsonItem(const std::string& parent, std::size_t index);
/// A short text of a value for messages (long values are cut).
std::string JsonShort(const nlohmann::json& value);

} // namespace engine::detail
