/*
 * Puts the level flow's types into the engine's registry in one call, the records and the shared
 * data asset ahead of the components, with GameManager's nested SaveData just before GameManager
 * itself.
 */
#include "level/Flow/FlowTypes.h"

#include "level/Flow/GameManager.h"
#include "level/Flow/GamePlayData.h"
#include "level/Flow/GamePlayUIManager.h"
#include "level/Flow/HudDataDisplayer.h"
#include "level/Flow/LevelComplete.h"
#include "level/Flow/LevelSwitchData.h"
#include "level/Flow/Timer.h"

namespace Quorvane {

void RegisterLevelFlowTypes() {
    LevelSwitchData::RegisterType();
    GamePlayData::RegisterType();
    GameManager::SaveData::RegisterType();
    GameManager::RegisterType();
    GamePlayUIManager::RegisterType();
    HudDataDisplayer::RegisterType();
    Timer::RegisterType();
    LevelComplete::RegisterType();
}

} // namespace Quorvane
