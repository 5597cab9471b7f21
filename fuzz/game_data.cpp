// The game's data files in the data folder (currency, settings, item counts, level progress, save records),
// read through the managers that own them. The first byte picks the file the rest is written to.

#include "fuzz/FuzzSupport.h"

#include "gamedata/managers/GamePlayDataManager.h"
#include "gamedata/managers/InventoryListManager.h"
#include "gamedata/managers/LevelDataManager.h"
#include "gamedata/managers/PlayerDataManager.h"
#include "gamedata/managers/SaveManager.h"
#include "gamedata/save/SaveLoadSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/DataFolder.h"

#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quorvane;
    if (size == 0) return 0;
    tessfuzz::Setup();
    const std::filesystem::path folder = tessfuzz::FreshFolder("data");
    engine::DataFolder::SetCurrent(engine::DataFolder(folder));
    const std::string_view files[] = {PlayerDataManager::currencyFilePath,  PlayerDataManager::settingsFilePath,
                                      GamePlayDataManager::playerFilePath,  LevelDataManager::levelProgressFile,
                                      InventoryListManager::weaponListFile, SaveLoadSystem::SavePath};
    const std::string_view name = files[data[0] % std::size(files)];
    tessfuzz::WriteFile(folder / std::filesystem::path(name).relative_path(), {data + 1, size - 1});
    engine::Engine engine;
    PlayerDataManager::totalGold = -1;
    (void)PlayerDataManager::GetCurrencyList();
    (void)PlayerDataManager::GetGoldPoints();
    try {
        (void)PlayerDataManager::GetSettings();
    } catch (const std::filesystem::filesystem_error&) { // no settings file: the caller writes one first
    }
    (void)GamePlayDataManager::GetItemsList();
    (void)SaveManager::Load();
    engine::GameObject& object = *engine::GameObject::Create("Managers");
    (void)object.AddComponent<LevelDataManager>()->GetAssaultLevelData();
    (void)object.AddComponent<InventoryListManager>()->GetWeaponsListJSON();
    try {
        (void)object.AddComponent<SaveLoadSystem>()->LoadFile();
    } catch (const std::runtime_error&) { // a damaged save and backup: refused, named
    }
    return 0;
}
