/*
 * Fills the type registry with the game data types in one call, by running each type's own
 * RegisterType in order of dependency. Engine types come first, then records, data assets,
 * managers and quality controls, and last the settings and sound types. The fields are listed in
 * each type's RegisterType, so this code decides only which types are registered and when.
 */
#include "gamedata/GameDataTypes.h"

#include "gamedata/managers/InventoryListManager.h"
#include "gamedata/managers/LevelDataManager.h"
#include "gamedata/managers/SaveAnsLoadData.h"
#include "gamedata/quality/EnvironmentQualityControl.h"
#include "gamedata/quality/GamePlayQualityControler.h"
#include "gamedata/quality/MainMenuQualityControler.h"
#include "gamedata/quality/MaterialRef.h"
#include "gamedata/quality/QualityControl.h"
#include "gamedata/records/Currency.h"
#include "gamedata/records/GameData.h"
#include "gamedata/records/GameSettings.h"
#include "gamedata/records/GlobalGameData.h"
#include "gamedata/records/InventoryEquippedWeapon.h"
#include "gamedata/records/InventoryList.h"
#include "gamedata/records/Item.h"
#include "gamedata/records/JsonDataSaverObject.h"
#include "gamedata/records/LevelData.h"
#include "gamedata/records/LevelSaveData.h"
#include "gamedata/records/Weapon.h"
#include "gamedata/save/SaveLoadSystem.h"
#include "gamedata/save/SaveableEntity.h"
#include "gamedata/settings/BackgroundMusic.h"
#include "gamedata/settings/GameplaySoundsController.h"
#include "gamedata/settings/PauseManager.h"
#include "gamedata/settings/SettingsManager.h"
#include "gamedata/settings/SettingsPanelHandler.h"
#include "gamedata/settings/SettingsUIHandler.h"

#include "platform/audio/AudioTypes.h"
#include "platform/ui/UITypes.h"

#include "platform/render/RenderTypes.h"
#include "platform/serialization/PlatformTypes.h"

namespace Quorvane {

void RegisterGameDataTypes() {
    // Bases before what derives from them; each registration returns the first entry when repeated.
    engine::RegisterPlatformTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::RegisterUITypes();

    // Item, Currency, LevelData and LevelSaveData name no base when they register, so they ask
    // nothing of the types around them.
    Item::RegisterType();
    Currency::RegisterType();
    LevelData::RegisterType();
    JsonDataSaverObject::RegisterType();
    GameData::RegisterType();
    GameSettings::RegisterType();
    LevelSaveData::RegisterType();
    MaterialRef::RegisterType();

    // GlobalGameData, InventoryEquippedWeapon, Weapon and InventoryList look up engine::DataAsset
    // as their base, so they must stay below the engine registrations.
    GlobalGameData::RegisterType();
    InventoryEquippedWeapon::RegisterType();
    Weapon::RegisterType();
    InventoryList::RegisterType();

    InventoryListManager::RegisterType();
    LevelDataManager::RegisterType();
    QualityControl::RegisterType();
    MainMenuQualityControler::RegisterType();
    GamePlayQualityControler::RegisterType();
    EnvironmentQualityControl::RegisterType();
    SaveableEntity::RegisterType();
    SaveLoadSystem::RegisterType();
    SaveAnsLoadData::RegisterType();

    // The order counts inside a block as well: a type added here goes below its base, even when
    // that base is registered in the same block.
    SoundSettingsOwner::RegisterType();
    SettingsManager::RegisterType();
    GameplaySoundsController::RegisterType();
    SoundSettingsPanel::RegisterType();
    SettingsUIHandler::RegisterType();
    PauseManager::RegisterType();
    SettingsPanelHandler::RegisterType();
    SoundButtonControl::RegisterType();
    ButtonSounds::RegisterType();
    BackgroundMusic::RegisterType();
}

} // namespace Quorvane
