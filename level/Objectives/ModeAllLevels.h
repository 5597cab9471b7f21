#pragma once
// The level table: one row per level (enemy, sentry-gun, air-drop and barrel counts, the time limit and the
// level's objectives), indexed by the 0-based level index used everywhere in the level. Rows are designer data in
// assets/data/level/ModeAllLevels.asset.json:
//
//   {"type": "ModeAllLevels", "assetId": "level.modeAllLevels", "fields": {"MissionString": "ASSAULT MISSION ",
//    "Levels": [{"levelName": "Level 1", "levelNumber": 1, "TotalEnemies": 6, "totalSentryGuns": 0,
//                "totalAirDrops": 1, "totalBarrel": 2, "totalTime": 300,
//                "levelObjectives": [{"catagory": "Kill_All_Enemies", "objectiveTxtIndex": 0, "isPrimary": true,
//                                     "isRequired": true, "successValue": 6, "rewardValue": 50}, ...]}, ...]}}
//
// Every row must list every field. The table is checked when it is read: a missing field, a count below 0, a time
// limit that is not above 0, a row without exactly three objectives or whose first objective is not
// Kill_All_Enemies, a negative text index or reward, or a success value that is not finite is an error naming the
// file and the JSON path of the field (for example ".../fields/Levels/3/totalTime"). The row is still taken, with
// the record's default in place of a missing value, so one bad field does not lose the rest of the table.

#include "platform/core/TypeRegistry.h"
#include "platform/serialization/DataAsset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvane {

/// What an objective measures; each value has one implementation of ILevelObjective.
enum class LevelObjectiveCategories : std::int32_t {
    Kill_All_Enemies = 0,      ///< enemies removed reach the threshold; completes the level
    Max_Bullet_To_Fire = 1,    ///< all enemies killed with fewer shots than the threshold
    Kill_With_Barrel = 2,      ///< enemies caught by barrel blasts
    Kill_With_Grenade = 3,     ///< enemies caught by grenade blasts
    Destroy_Sentry_Gun = 4,    ///< sentry guns destroyed
    Health_Remaining = 5,      ///< all enemies killed with more health left than the threshold
    Complete_In_Time = 6,      ///< met whenever the threshold is 1 or more (the HUD countdown fails a late level)
    Revive_Health_Counter = 7, ///< fewer revives than the threshold
    Air_Drop_Counter = 8,      ///< air drops collected
    Kill_With_HeadShot = 9,    ///< head hits on enemies
};

/// The number of objective categories (values 0 to kObjectiveCategoryCount - 1).
inline constexpr std::int32_t kObjectiveCategoryCount = 10;

/// One objective of a level row.
struct Objective {
    /// Which implementation is built.
    LevelObjectiveCategories catagory = LevelObjectiveCategories::Kill_All_Enemies;
    /// Index into that category's text templates (ObjectiveCatagory).
    std::int32_t objectiveTxtIndex = 0;
    /// Designer's flag; not read by the level.
    bool isPrimary = false;
    /// Designer's flag; not read by the level.
    bool isRequired = false;
    /// The threshold of the category's rule (a count, a health, or 1 for the time objective).
    float successValue = 0.0f;
    /// Gold paid when the objective is met at the result screen.
    std::int32_t rewardValue = 0;

    /// Registers the record's fields in file order.
    static void RegisterType();
};

/// One row of the level table.
struct Levels {
    std::string levelName;                  ///< designer's label
    std::int32_t levelNumber = 0;           ///< designer's label (the level index + 1 in the shipped table)
    std::int32_t TotalEnemies = 0;          ///< enemies of the level in all; also the enemy spawn points drawn
    std::int32_t totalSentryGuns = 0;       ///< sentry guns placed
    std::int32_t totalAirDrops = 0;         ///< air drops placed
    std::int32_t totalBarrel = 0;           ///< explosive barrels placed
    float totalTime = 0.0f;                 ///< time limit, seconds; the HUD counts it down in whole seconds
    std::vector<Objective> levelObjectives; ///< exactly three, the first Kill_All_Enemies

    /// Registers the record's fields in file order.
    static void RegisterType();
};

/// The level table (data asset). Shared by everyone who references it; nobody copies it.
class ModeAllLevels : public engine::DataAsset {
public:
    /// A heading label; the panels write their own literal heading and do not read it.
    std::string MissionString = "ASSAULT MISSION ";
    /// The rows, indexed by the 0-based level index.
    std::vector<::Quorvane::Levels> Levels;

    /// Registers the asset; the Levels field is checked row by row when it is read (see the file comment).
    static void RegisterType();
};

/// One problem of a level row: where below the row, and what is wrong.
struct LevelRowProblem {
    std::string path;    ///< e.g. "/totalTime" or "/levelObjectives/0/catagory"
    std::string message; ///< what is wrong, with the value found
};

/// The problems of one row; empty when the row is usable. `given` is the row's JSON as read (so a missing member
/// can be told from a default), `row` the record read from it.
std::vector<LevelRowProblem> CheckLevelRow(const engine::Json& given, const Levels& row);

} // namespace Quorvane
