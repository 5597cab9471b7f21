/*
 * Turns JSON values into stored text and back for one named file. Write passes a value through
 * Encode to the safe file; reading runs the file's text, then its backup's, through Decode and the
 * caller's accept until one is taken. The object holds only the name, wrapping and layout, and no
 * file contents stay in memory between calls.
 */
#include "gamedata/DataFile.h"

#include "platform/core/JsonText.h"
#include "platform/log/Log.h"
#include "platform/serialization/JsonFile.h"
#include "platform/storage/Codecs.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SafeFile.h"

#include <utility>

namespace Quorvane {

namespace {
// Built anew for each operation, so a change of the current data folder takes effect at the next
// call.
engine::SafeFile Files() {
    return engine::SafeFile(engine::DataFolder::Current());
}
} // namespace

DataFile::DataFile(std::string name, FileWrapping wrapping, JsonLayout layout)
    : name_(std::move(name)), wrapping_(wrapping), layout_(layout) {}

bool DataFile::Exists() const {
    return Files().Exists(name_);
}

bool DataFile::CreateEmptyIfMissing() const {
    const engine::SafeFile files = Files();
    return files.Exists(name_) || files.Write(name_, "");
}

std::string DataFile::Encode(const engine::Json& value) const {
    const std::string text = layout_ == JsonLayout::Indented ? engine::JsonFile::Dump(value) : value.dump();
    return wrapping_ == FileWrapping::Base64 ? engine::WrapText(text) : text;
}

std::optional<engine::Json> DataFile::Decode(std::string_view stored) const {
    const std::string text = wrapping_ == FileWrapping::Base64 ? engine::UnwrapText(stored) : std::string(stored);
    // An empty file, such as CreateEmptyIfMissing makes, counts as no data and never reaches the
    // parser.
    if (text.empty()) return std::nullopt;
    engine::JsonTextError error;
    return engine::ParseJsonText<engine::Json>(text, error);
}

bool DataFile::Write(const engine::Json& value) const {
    return Files().Write(name_, Encode(value));
}

void DataFile::ReadFirstUsable(const std::function<bool(const engine::Json&)>& accept) const {
    const engine::SafeFile files = Files();
    const std::optional<std::string> main = files.Read(name_);
    if (!main) return;
    if (const auto json = Decode(*main); json && accept(*json)) return;
    const std::optional<std::string> backup = files.ReadBackup(name_);
    // A backup with the same text would only be refused again, so it is skipped.
    if (backup && *backup != *main)
        if (const auto json = Decode(*backup); json && accept(*json)) {
            engine::Log::Warning("{0} holds no usable data; its backup was read instead", name_);
            return;
        }
    // An empty file gets no warning, since it can be there on purpose.
    if (!main->empty())
        engine::Log::Warning("{0} holds no usable data; it reads as empty and is replaced by the next write", name_);
}

} // namespace Quorvane
