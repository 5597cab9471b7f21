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
    Load();
}

std::optional<std::map<std::string, int, std::less<>>> PreferenceStore::Parse(const std::string& text,
                                                                              const char* source) const {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    std::map<std::string, int, std::less<>> values;
    for (const auto& [key, value] : document.items()) {
        const bool fits = (value.is_number_integer() && value.is_number_unsigned())
                              ? value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()}
                              : value.is_number_integer() &&
                                    value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            Log::Warning("{0} ({1}): key \"{2}\" skipped: value {3} is not a 32-bit integer", fileName_, source, key,
                         value.dump());
            continue;
        }
        values[key] = value.get<int>();
    }
    return values;
}

void PreferenceStore::Load() {
    if (const auto text = files_->Read(fileName_)) {
        if (auto parsed = Parse(*text, "file")) {
            values_ = std::move(*parsed);
            return;
        }
        if (const auto backup = files_->ReadBackup(fileName_)) {
            if (auto parsed = Parse(*backup, "backup")) {
                Log::Warning("{0} is not a JSON object of integers; using its backup", fileName_);
                values_ = std::move(*parsed);
                return;
            }
        }
        Log::Warning("{0} and its backup are damaged; starting with no preferences", fileName_);
    }
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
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
        const std::lock_guard lock(mutex_);
        nlohmann::json document = nlohmann::json::object();
        for (const auto& [key, value] : values_)
            document[key] = value;
        text = document.dump(2) + "\n";
    }
    return files_->Write(fileName_, text);
}

} // namespace engine
