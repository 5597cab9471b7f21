/*
 * Stores one statistics record as a whole file, with Save and Load sharing the same name and
 * format helpers.
 */
#include "gamedata/managers/SaveManager.h"

#include "gamedata/files/DataFile.h"
#include "gamedata/files/RecordJson.h"

#include "platform/storage/DataFolder.h"

#include <string>

namespace Quorvane {

namespace {
std::string RecordName() {
    // Plain concatenation, so the directory constant must keep its trailing slash.
    return std::string(SaveManager::directory) + std::string(SaveManager::fileName);
}

DataFile RecordFile() {
    return DataFile(RecordName(), FileWrapping::Plain, JsonLayout::Compact);
}
} // namespace

bool SaveManager::Save(const JsonDataSaverObject& record) {
    // The folder must exist before the file is written; if it cannot be created, no write is
    // attempted.
    if (!engine::DataFolder::Current().CreateFolder(directory)) return false;
    return RecordFile().Write(RecordJson::Write(record, RecordName()));
}

JsonDataSaverObject SaveManager::Load() {
    const std::string name = RecordName();
    return RecordFile()
        .Read<JsonDataSaverObject>(
            [&name](const engine::Json& json) { return RecordJson::Read<JsonDataSaverObject>(json, name); })
        .value_or(JsonDataSaverObject{});
}

} // namespace Quorvane
