/*
 * Keeps named integers in memory and moves them to and from a JSON object in a file. A file-backed
 * store reads once, during construction; after that, lookups and changes touch only the map, under
 * one mutex, until Save writes the whole map out. Without a file, Save succeeds without doing
 * anything. The UTF-8 check on new keys is what lets Save turn any stored key into JSON.
 */
#include "platform/storage/PreferenceStore.h"

#include "platform/log/Log.h"
#include "platform/storage/Codecs.h"

#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// A key that failed the UTF-8 check may hold any byte; show it as Base64 rather than as broken text.
std::string KeyForLog(std::string_view key) {
    if (IsValidUtf8(key)) return "\"" + std::string(key) + "\"";
    return "(not UTF-8, Base64 " + Base64Encode({reinterpret_cast<const std::uint8_t*>(key.data()), key.size()}) + ")";
}

} // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(SafeFile files, std::string fileName)
    : files_(std::move(files)), fileName_(std::move(fileName)) {
    // Load takes no lock, which is fine only because no other thread can reach the store during
    // construction.
    Load();
}

std::optional<std::map<std::string, int, std::less<>>> PreferenceStore::Parse(std::string_view text) const {
    // The last argument turns off exceptions, so malformed text comes back as a discarded value.
    // An empty object is still a success with no entries, unlike nullopt, which rejects the text.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    std::map<std::string, int, std::less<>> values;
    for (const auto& [key, value] : document.items()) {
        // Non-negative integers are parsed as unsigned and need their own test:
        // 18446744073709551615 read as a signed 64-bit value would become -1 and seem to fit.
        // Fractions and numbers such as 1.0 are not integers here and are skipped.
        const bool fits = (value.is_number_integer() && value.is_number_unsigned())
                              ? value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()}
                              : value.is_number_integer() &&
                                    value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            Log::Warning("{0}: key \"{1}\" skipped: value {2} is not a 32-bit integer", fileName_, key, value.dump());
            continue;
        }
        values[key] = value.get<int>();
    }
    return values;
}

// Looks only at the outer shape, so an object whose entries Parse would skip still passes.
bool PreferenceStore::IsPreferenceText(std::string_view text) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    return !document.is_discarded() && document.is_object();
}

void PreferenceStore::Load() {
    // The file's text, or its backup's when the file is damaged: the safe file offers them in that order.
    std::optional<std::map<std::string, int, std::less<>>> parsed;
    // The check stores its result in `parsed`, so the accepted text need not be parsed a second
    // time.
    const auto text = files_->Read(fileName_, [this, &parsed](std::string_view candidate) {
        parsed = Parse(candidate);
        return parsed.has_value();
    });
    if (text && parsed) {
        values_ = std::move(*parsed);
    } else if (files_->Exists(fileName_)) {
        Log::Warning("{0}: no stored preferences could be read; starting with none", fileName_);
    }
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const std::lock_guard lock(mutex_);
    // The map's transparent comparator (std::less<>) lets a string_view be looked up without
    // building a std::string.
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    // The JSON library throws when it serializes invalid UTF-8, so one bad key let in here would
    // make every later Save fail.
    if (!IsValidUtf8(key)) {
        Log::Error("Preferences: key {0} rejected: keys must be UTF-8 text", KeyForLog(key));
        return;
    }
    const std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    const std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void PreferenceStore::DeleteAll() {
    const std::lock_guard lock(mutex_);
    values_.clear();
}

bool PreferenceStore::Save() {
    if (!files_) return true;
    std::string text;
    {
        // The lock covers only the building of the text, so other threads can use the store during
        // the disk write. Changes made after this block wait for the next Save.
        const std::lock_guard lock(mutex_);
        nlohmann::json document = nlohmann::json::object();
        for (const auto& [key, value] : values_)
            document[key] = value;
        text = document.dump(2) + "\n";
    }
    // The predicate lets SafeFile judge whether a text is a JSON object and so worth keeping as
    // the backup.
    return files_->Write(fileName_, text, IsPreferenceText);
}

} // namespace engine
