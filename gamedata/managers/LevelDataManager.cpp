/*
 * Records the best star result per level in one file. Awake claims Instance and makes sure the
 * file exists; SetAssaultLevelData reads the list, updates or appends one entry and writes
 * everything back, and GetAssaultCompletedLevel derives its answer from the same list. No progress
 * is cached in the component, so a read reflects the last successful write.
 */
#include "gamedata/managers/LevelDataManager.h"

#include "gamedata/files/DataFile.h"
#include "gamedata/files/RecordJson.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>

namespace Quorvane {

namespace {
DataFile LevelFile() {
    return DataFile(std::string(LevelDataManager::levelProgressFile), FileWrapping::Base64, JsonLayout::Indented);
}
} // namespace

void LevelDataManager::Awake() {
    // A duplicate returns here, before it can replace Instance or touch the file.
    if (LevelDataManager* live = Instance.Get(); live && live != this) {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
    filePathAssaultLevel = std::string(levelProgressFile);
    LevelFile().CreateEmptyIfMissing();
}

bool LevelDataManager::SetAssaultLevelData(std::int32_t levelNumber, std::int32_t stars) {
    if (levelNumber <= 0 || stars <= 0) return false; // a level finished without a completed objective is not recorded
    std::vector<LevelData> list = GetAssaultLevelData();
    const auto entry = std::find_if(list.begin(), list.end(),
                                    [levelNumber](const LevelData& level) { return level.LevelNumber == levelNumber; });
    // Stars never go down: a level stored with 2 becomes 3 after a 3-star run and stays 3 after a
    // later 1-star run.
    if (entry != list.end())
        entry->Stars = std::max(entry->Stars, stars);
    else
        list.push_back(LevelData{levelNumber, stars});
    return LevelFile().Write(RecordJson::WriteList(list, levelProgressFile));
}

std::vector<LevelData> LevelDataManager::GetAssaultLevelData() const {
    return LevelFile()
        .Read<std::vector<LevelData>>(
            [](const engine::Json& json) { return RecordJson::ReadList<LevelData>(json, levelProgressFile); })
        .value_or(std::vector<LevelData>{});
}

std::int32_t LevelDataManager::GetAssaultCompletedLevel() const {
    // Starting at 0 covers the empty list; recorded levels 1, 2 and 5 give 5.
    std::int32_t highest = 0;
    for (const LevelData& level : GetAssaultLevelData())
        highest = std::max(highest, level.LevelNumber);
    return highest;
}

void LevelDataManager::RegisterType() {
    TESS_REGISTER_TYPE(LevelDataManager, engine::Behaviour, Quorvane);
}

} // namespace Quorvane
