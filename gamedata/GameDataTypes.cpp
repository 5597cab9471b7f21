#include "gamedata/GameDataTypes.h"

#include "gamedata/Currency.h"
#include "gamedata/EnvironmentQualityControl.h"
#include "gamedata/GameData.h"
#include "gamedata/GamePlayQualityControler.h"
#include "gamedata/GameSettings.h"
#include "gamedata/GlobalGameData.h"
#include "gamedata/InventoryEquippedWeapon.h"
#include "gamedata/InventoryList.h"
#include "gamedata/InventoryListManager.h"
#include "gamedata/Item.h"
#include "gamedata/JsonDataSaverObject.h"
#include "gamedata/LevelData.h"
#include "gamedata/LevelDataManager.h"
#include "gamedata/LevelSaveData.h"
#include "gamedata/MainMenuQualityControler.h"
#include "gamedata/MaterialRef.h"
#include "gamedata/QualityControl.h"
#include "gamedata/SaveLoadSystem.h"
#include "gamedata/SaveableEntity.h"
#include "gamedata/Weapon.h"

#include "platform/render/RenderTypes.h"
#include "platform/serialization/PlatformTypes.h"

namespace Quorvane {

void RegisterGameDataTypes() {
    // Bases before what derives from them; each registration returns the first entry when repeated.
    engine::RegisterPlatformTypes();
    engine::RegisterRenderTypes();

    Item::RegisterType();
    Currency::RegisterType();
    LevelData::RegisterType();
    JsonDataSaverObject::RegisterType();
    GameData::RegisterType();
    GameSettings::RegisterType();
    LevelSaveData::RegisterType();
    MaterialRef::RegisterType();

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
}

} // namespace Quorvane
