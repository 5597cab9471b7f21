#include "gamedata/files/DataFile.h"

#include "platform/core/JsonText.h"
#include "platform/log/Log.h"
#include "platform/serialization/JsonFile.h"
#include "platform/storage/Codecs.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SafeFile.h"

#include <filesystem>
#include <utility>

namespace Quorvane {

namespace {
engine::SafeFile Files() {
    return engine::SafeFile(engine::DataFolder::Current());
}
} // namespace

DataFile::DataFile(std::string name, FileWrapping wrapping, JsonLayout layout)
    : name_(std::move(name)), wrapping_(wrapping), layout_(layout) {}

bool DataFile::Exists() const {
    return Files().Exists(name_);
}

std::error_code DataFile::Absence() const {
    if (Exists()) return {};
    std::error_code error;
    const auto path = Files().Folder().Resolve(name_);
    if (path && std::filesystem::is_directory(*path, error)) return std::make_error_code(std::errc::is_a_directory);
    return std::make_error_code(std::errc::no_such_file_or_directory);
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
    if (text.empty()) return std::nullopt;
    engine::JsonTextError error;
    return engine::ParseJsonText<engine::Json>(text, error);
}

bool DataFile::Write(const engine::Json& value) const {
    // The stored text worth keeping as the backup is one that decodes; the callers' own checks of its shape run
    // on every read, which moves a file they reject aside.
    return Files().Write(name_, Encode(value), [this](std::string_view text) { return Decode(text).has_value(); });
}

void DataFile::ReadFirstUsable(const std::function<bool(const engine::Json&)>& accept) const {
    // The safe file offers the file's text, then its backup's, and logs what it found wrong with them.
    Files().Read(name_, [&](std::string_view text) {
        const auto json = Decode(text);
        return json && accept(*json);
    });
}

} // namespace Quorvane
