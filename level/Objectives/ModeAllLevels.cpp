/*
 * Registers the level table's records and checks each row while the table is being read. The field
 * codec first fills the records from the JSON; CheckLevelRow then compares the two, using the JSON
 * to see what was given and the record for the values. Problems are collected with paths relative
 * to the row, and the reader in ModeAllLevels::RegisterType turns them into errors with full
 * paths. Checking reports only and never changes a record.
 */
#include "level/Objectives/ModeAllLevels.h"

#include "platform/core/FunctionField.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

namespace Quorvane {

namespace {

/// Members every row (or objective) must list; a member the file leaves out would silently take the record's
/// default, which is never what a designer meant for a count or a threshold.
void RequireMembers(const engine::Json& given, std::initializer_list<std::string_view> names, const std::string& prefix,
                    std::vector<LevelRowProblem>& problems) {
    // The prefix is empty for a row's own members and "/levelObjectives/<index>" for an
    // objective's, so the path always starts at the row.
    for (const std::string_view name : names)
        if (!given.contains(name)) problems.push_back({prefix + "/" + std::string(name), "is missing"});
}

/// A member that is there and a number: only then is its value checked here (the codec reported anything else).
bool GivenNumber(const engine::Json& given, std::string_view name) {
    const auto it = given.find(name);
    return it != given.end() && it->is_number();
}

// Expects the record read from this same JSON element; index serves only to build the path.
void CheckObjective(const engine::Json& given, const Objective& objective, std::size_t index,
                    std::vector<LevelRowProblem>& problems) {
    const std::string prefix = "/levelObjectives/" + std::to_string(index);
    if (!given.is_object()) return; // the codec reported the value itself
    RequireMembers(given, {"catagory", "objectiveTxtIndex", "isPrimary", "isRequired", "successValue", "rewardValue"},
                   prefix, problems);
    // Without the number test, a value of the wrong type would be judged by whatever the record
    // holds in its place.
    if (GivenNumber(given, "objectiveTxtIndex") && objective.objectiveTxtIndex < 0)
        problems.push_back(
            {prefix + "/objectiveTxtIndex", "must be 0 or more, got " + std::to_string(objective.objectiveTxtIndex)});
    if (GivenNumber(given, "rewardValue") && objective.rewardValue < 0)
        problems.push_back(
            {prefix + "/rewardValue", "must be 0 or more, got " + std::to_string(objective.rewardValue)});
    // The finite test is needed for infinity, which would pass the comparison with 0; NaN fails
    // either way.
    if (given.contains("successValue") && !(std::isfinite(objective.successValue) && objective.successValue >= 0.0f))
        problems.push_back({prefix + "/successValue", "must be a finite number of 0 or more"});
}

} // namespace

// Gathers every problem it finds instead of stopping at the first, so a designer can correct a row
// in one go. Only a row that is no object, or objectives that are no array, end the check early.
std::vector<LevelRowProblem> CheckLevelRow(const engine::Json& given, const Levels& row) {
    std::vector<LevelRowProblem> problems;
    if (!given.is_object()) return problems; // the codec reported the value itself
    RequireMembers(given,
                   {"levelName", "levelNumber", "TotalEnemies", "totalSentryGuns", "totalAirDrops", "totalBarrel",
                    "totalTime", "levelObjectives"},
                   "", problems);
    const std::pair<std::string_view, std::int32_t> counts[] = {{"TotalEnemies", row.TotalEnemies},
                                                                {"totalSentryGuns", row.totalSentryGuns},
                                                                {"totalAirDrops", row.totalAirDrops},
                                                                {"totalBarrel", row.totalBarrel}};
    // For example, a TotalEnemies of -1 yields the path "/TotalEnemies" and the message "must be 0
    // or more, got -1"; 0 is accepted.
    for (const auto& [name, value] : counts)
        if (GivenNumber(given, name) && value < 0)
            problems.push_back({"/" + std::string(name), "must be 0 or more, got " + std::to_string(value)});
    // Zero is refused here, unlike for the counts. A missing limit leaves the default 0 in the
    // record, so the contains test keeps it from being reported a second time after "is missing".
    if (given.contains("totalTime") && !(std::isfinite(row.totalTime) && row.totalTime > 0.0f))
        problems.push_back({"/totalTime", "must be a finite number of seconds above 0"});

    const auto objectives = given.find("levelObjectives");
    // A missing list was already reported by RequireMembers, and there is nothing further to
    // compare.
    if (objectives == given.end() || !objectives->is_array()) return problems;
    if (row.levelObjectives.size() != 3)
        problems.push_back(
            {"/levelObjectives", "must hold exactly 3 objectives, got " + std::to_string(row.levelObjectives.size())});
    // The other rules that depend on killing all enemies read slot 0's result, so its category is
    // fixed. If the member is left out, the record's default is Kill_All_Enemies and only the
    // missing member is reported.
    if (!row.levelObjectives.empty() && row.levelObjectives[0].catagory != LevelObjectiveCategories::Kill_All_Enemies)
        problems.push_back({"/levelObjectives/0/catagory",
                            "the first objective must be Kill_All_Enemies, got " +
                                std::to_string(static_cast<std::int32_t>(row.levelObjectives[0].catagory))});
    // JSON element and record are paired by index; the double bound keeps both accesses in range
    // if their sizes differ.
    for (std::size_t i = 0; i < row.levelObjectives.size() && i < objectives->size(); ++i)
        CheckObjective((*objectives)[i], row.levelObjectives[i], i, problems);
    return problems;
}

// The member names must stay in step with the strings in CheckObjective, which look up the same
// names in the JSON.
void Objective::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Objective, engine::NoBase, Quorvane);
    TESS_FIELD(t, catagory);
    TESS_FIELD(t, objectiveTxtIndex);
    TESS_FIELD(t, isPrimary);
    TESS_FIELD(t, isRequired);
    TESS_FIELD(t, successValue);
    TESS_FIELD(t, rewardValue);
}

void Levels::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Levels, engine::NoBase, Quorvane);
    TESS_FIELD(t, levelName);
    TESS_FIELD(t, levelNumber);
    TESS_FIELD(t, TotalEnemies);
    TESS_FIELD(t, totalSentryGuns);
    TESS_FIELD(t, totalAirDrops);
    TESS_FIELD(t, totalBarrel);
    TESS_FIELD(t, totalTime);
    TESS_FIELD(t, levelObjectives);
}

// Inside this class the name Levels means the data member, so the alias needs the fully qualified
// record type.
void ModeAllLevels::RegisterType() {
    using Rows = std::vector<::Quorvane::Levels>;
    auto t = TESS_REGISTER_TYPE(ModeAllLevels, engine::DataAsset, Quorvane);
    TESS_FIELD(t, MissionString);
    // Registered with its own copy, write and read functions, unlike MissionString, because the
    // check needs the raw JSON and the finished records side by side.
    engine::detail::AddFunctionField<Rows>(
        t, "Levels", [](ModeAllLevels& to, const ModeAllLevels& from) { to.Levels = from.Levels; },
        [](const ModeAllLevels& table, engine::WriteContext& ctx) {
            return engine::FieldCodec<Rows>::Write(table.Levels, ctx);
        },
        [](ModeAllLevels& table, const engine::Json& j, engine::ReadContext& ctx) {
            // Must come before the loop: CheckLevelRow judges the values this call stores.
            engine::FieldCodec<Rows>::Read(table.Levels, j, ctx);
            if (!j.is_array()) return;
            // The field's path, the row index and the problem's path are joined, so a bad limit in
            // the fourth row ends in "/3/totalTime". The index in the message is 0-based as well.
            const std::string path = ctx.GetPath();
            for (std::size_t i = 0; i < j.size() && i < table.Levels.size(); ++i)
                for (const LevelRowProblem& problem : CheckLevelRow(j[i], table.Levels[i]))
                    ctx.ErrorAt(path + "/" + std::to_string(i) + problem.path,
                                "level index " + std::to_string(i) + ": " + problem.message);
        });
}

} // namespace Quorvane
