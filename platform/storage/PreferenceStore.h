#pragma once
// Integer preferences (volume, unlocked levels, tutorial flags...) kept between runs.
//
// Stored as one JSON object of key -> integer in "prefs.json" in the data folder, written through SafeFile
// so a crash during Save keeps the previous file. Changes stay in memory until Save; the engine calls Save
// at quit.

#include "platform/storage/SafeFile.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
public:
    /// The file name used in the data folder.
    static constexpr const char* defaultFileName = "prefs.json";

    /// An in-memory store for tests: starts empty, Save keeps nothing and succeeds.
    PreferenceStore();

    /// A store backed by a file, loaded now. A file that is unreadable or not a JSON object falls back to its
    /// backup (a damaged file is kept aside, see SafeFile); when that fails too the store starts empty and a
    /// warning is logged. Entries that are not 32-bit integers are skipped with a warning naming the key and
    /// the value.
    explicit PreferenceStore(SafeFile files, std::string fileName = defaultFileName);

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The value of the key, or defaultValue when the key is absent.
    int GetInt(std::string_view key, int defaultValue = 0) const;

    /// Sets the key (any text that is well-formed UTF-8, so it can be a JSON key). A key that is not is
    /// rejected with an error naming it, and nothing changes.
    void SetInt(std::string_view key, int value);

    /// True when the key has a value.
    bool HasKey(std::string_view key) const;

    /// Removes the key; absent keys are ignored.
    void DeleteKey(std::string_view key);

    /// Removes every key.
    void DeleteAll();

    /// Writes every key to the file (in-memory stores: does nothing). False, with an error logged, when the
    /// file cannot be written; the values stay in memory.
    bool Save();

    /// True for a store made without a file.
    bool InMemory() const { return !files_.has_value(); }

private:
    void Load();
    std::optional<std::map<std::string, int, std::less<>>> Parse(std::string_view text) const;
    /// True for a text that is a JSON object: a file worth keeping as the backup.
    static bool IsPreferenceText(std::string_view text);

    mutable std::mutex mutex_;
    std::map<std::string, int, std::less<>> values_;
    std::optional<SafeFile> files_;
    std::string fileName_;
};

} // namespace engine
