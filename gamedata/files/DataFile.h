#pragma once
// One JSON file of the player's data in the current data folder (engine::DataFolder::Current()).
//
// Writes go through engine::SafeFile, so a crash or kill at any moment leaves the old or the new text, and the
// last good text before the last write stays in "<name>.bak". Reads are forgiving: a file that is missing, empty,
// does not unwrap or does not parse (or whose value the caller rejects) reads as no data, but before giving up the
// reader tries the backup, so one damaged write never costs the player the progress stored before it. A damaged
// file is moved aside to "<name>.damaged" and never becomes the backup; the log says so. A file that exists but
// cannot be read is not missing: it reads from its backup at most, and writes over it are refused.

#include "platform/core/TypeRegistry.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace Quorvane {

/// How a file's JSON text is stored: as it is, or as Base64 of its ASCII bytes.
enum class FileWrapping { Plain, Base64 };
/// How the JSON text is laid out: pretty-printed with one member per line, or with no whitespace.
enum class JsonLayout { Indented, Compact };

class DataFile {
public:
    /// A file named as the game names it ("/Currency.dat", "/SavePlayerData/PlayerProfile.txt"), relative to the
    /// data folder that is current when each operation runs.
    DataFile(std::string name, FileWrapping wrapping, JsonLayout layout);

    /// The file's name as given.
    const std::string& Name() const { return name_; }

    /// True when the file or its backup exists.
    bool Exists() const;

    /// Why the file is not there: no_such_file_or_directory when neither it nor its backup exists,
    /// is_a_directory when a folder has its name. No error when it exists.
    std::error_code Absence() const;

    /// Creates the file with no text when neither it nor its backup exists. True when it exists afterwards.
    bool CreateEmptyIfMissing() const;

    /// The stored form of a value: its JSON text in this file's layout, wrapped when the file is wrapped.
    std::string Encode(const engine::Json& value) const;

    /// The JSON value of a stored text; nothing when it is empty, does not unwrap or does not parse.
    std::optional<engine::Json> Decode(std::string_view stored) const;

    /// Replaces the file's value (crash-safe). False, with an error logged, when it cannot be written.
    bool Write(const engine::Json& value) const;

    /// The value `decode` makes of the file's JSON; when the file gives none, what it makes of the backup's.
    /// Nothing when neither gives one (also when the file does not exist).
    template <class T> std::optional<T> Read(const std::function<std::optional<T>(const engine::Json&)>& decode) const {
        std::optional<T> result;
        ReadFirstUsable([&](const engine::Json& json) {
            result = decode(json);
            return result.has_value();
        });
        return result;
    }

private:
    /// Offers the file's value, then its backup's, to `accept` until it takes one.
    void ReadFirstUsable(const std::function<bool(const engine::Json&)>& accept) const;

    std::string name_;
    FileWrapping wrapping_;
    JsonLayout layout_;
};

} // namespace Quorvane
