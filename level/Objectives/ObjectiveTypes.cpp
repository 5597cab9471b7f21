/*
 * Gathers the registration of the objective types in one call, starting with the game data types
 * they build on.
 */
#include "level/Objectives/ObjectiveTypes.h"

#include "level/Objectives/LevelObjectivesUIController.h"
#include "level/Objectives/ModeAllLevels.h"
#include "level/Objectives/ObjectiveCatagory.h"
#include "level/Objectives/ObjectiveManager.h"
#include "level/Objectives/ObjectiveText.h"
#include "level/Objectives/ObjectiveUIController.h"

#include "gamedata/GameDataTypes.h"

namespace Quorvane {

void RegisterObjectiveTypes() {
    RegisterGameDataTypes(); // the UI, the serialization bases and the statistics record come with it
    // A new category has to be added to this list as well, or it is not registered by name.
    TESS_REGISTER_ENUM(LevelObjectiveCategories, Kill_All_Enemies, Max_Bullet_To_Fire, Kill_With_Barrel,
                       Kill_With_Grenade, Destroy_Sentry_Gun, Health_Remaining, Complete_In_Time, Revive_Health_Counter,
                       Air_Drop_Counter, Kill_With_HeadShot);
    // Inner records come before what holds them: an Objective sits in a Levels row, and the rows
    // sit in ModeAllLevels.
    Objective::RegisterType();
    Levels::RegisterType();
    ModeAllLevels::RegisterType();
    Category::RegisterType();
    ObjectiveCatagory::RegisterType();
    ObjectiveUIController::RegisterType();
    LevelObjectivesUIController::RegisterType();
    ObjectiveManager::RegisterType();
    ObjectiveText::RegisterType();
}

} // namespace Quorvane
