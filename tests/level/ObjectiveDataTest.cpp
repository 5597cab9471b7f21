// The shipped level table and objective texts, and designer mistakes in them reported with the file and the field.

#include "tests/level/ObjectiveFixture.h"

#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/FileValidators.h"

#include "tests/support/SourceDir.h"

#include <fstream>
#include <regex>

namespace Quorvane::test {
namespace {

using enum LevelObjectiveCategories;

// Checks the level table and the objective texts as the asset database loads them, from files
// written to a temporary folder and from the shipped assets. Bad-row cases start from the valid
// row below, spoil one thing in it and pass it through ReadTable, which writes a table file, loads
// it and hands back the database's report. The text test writes its own file and also looks texts
// up in what was loaded. The last test loads the real campaign, expects clean reports and then
// checks the levels against each other, against their texts and against what each level places.
constexpr const char* kRow = R"({"levelName": "Level 1", "levelNumber": 1, "TotalEnemies": 6, "totalSentryGuns": 1,
  "totalAirDrops": 1, "totalBarrel": 2, "totalTime": 240, "levelObjectives": [
  {"catagory": "Kill_All_Enemies", "objectiveTxtIndex": 0, "isPrimary": true, "isRequired": true, "successValue": 6,
   "rewardValue": 50},
  {"catagory": "Kill_With_Barrel", "objectiveTxtIndex": 0, "isPrimary": false, "isRequired": false,
   "successValue": 1, "rewardValue": 20},
  {"catagory": "Complete_In_Time", "objectiveTxtIndex": 0, "isPrimary": false, "isRequired": false,
   "successValue": 1, "rewardValue": 10}]})";

// Adds the write, load and report round trip to the shared fixture; the temporary folder comes
// from ObjectiveTest and lasts for one test, so every case of a loop writes to the same path.
class ObjectiveDataTest : public ObjectiveTest {
protected:
    /// The problems the database found in a level table holding `row` as its only row.
    engine::LoadReport ReadTable(const engine::Json& row) {
        // The row is the only element of the Levels array, which is why its problems are expected
        // under /fields/Levels/0.
        const engine::Json file = {
            {"type", "ModeAllLevels"}, {"assetId", "level.test"}, {"fields", {{"Levels", engine::Json::array({row})}}}};
        temp.Write("assets/data/level/Table.asset.json", file.dump(2));
        engine::AssetDatabase assets(temp.Path() / "assets");
        const engine::AssetRef<ModeAllLevels> loaded = assets.Load<ModeAllLevels>("level.test");
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; the test below therefore guards the dereference itself.
        EXPECT_TRUE(loaded) << "a table with a bad field is still loaded";
        if (loaded) {
            EXPECT_EQ(loaded->Levels.size(), 1u);
        }
        // Returned by value, since the database is local and ends with this call.
        return assets.ReportOf(assets.FileOf("level.test"));
    }
};

TEST_F(ObjectiveDataTest, BadLevelRowsNameTheFileAndTheField) {
    // One mistake per case. An empty path marks a row that must load without problems, and an
    // empty message accepts any wording, because searching for an empty string succeeds at
    // position 0.
    const struct {
        const char* name;
        // Edits the parsed row in place, by removing a field, changing its value or giving it the
        // wrong type.
        std::function<void(engine::Json&)> spoil;
        const char* path; // below /fields/Levels/0
        const char* message;
    } cases[] = {
        {"fine", [](engine::Json&) {}, "", ""},
        {"no time limit", [](engine::Json& r) { r.erase("totalTime"); }, "/totalTime", "is missing"},
        {"zero time", [](engine::Json& r) { r["totalTime"] = 0; }, "/totalTime", "above 0"},
        {"no enemy count", [](engine::Json& r) { r.erase("TotalEnemies"); }, "/TotalEnemies", "is missing"},
        {"negative barrels", [](engine::Json& r) { r["totalBarrel"] = -2; }, "/totalBarrel", "got -2"},
        {"count not a number", [](engine::Json& r) { r["totalSentryGuns"] = "two"; }, "/totalSentryGuns", "expected"},
        {"two objectives", [](engine::Json& r) { r["levelObjectives"].erase(2); }, "/levelObjectives",
         "exactly 3 objectives, got 2"},
        {"first not kill-all", [](engine::Json& r) { r["levelObjectives"][0]["catagory"] = "Kill_With_Grenade"; },
         "/levelObjectives/0/catagory", "must be Kill_All_Enemies"},
        {"unknown category", [](engine::Json& r) { r["levelObjectives"][1]["catagory"] = 12; },
         "/levelObjectives/1/catagory", ""},
        {"no success value", [](engine::Json& r) { r["levelObjectives"][2].erase("successValue"); },
         "/levelObjectives/2/successValue", "is missing"},
        {"negative text index", [](engine::Json& r) { r["levelObjectives"][1]["objectiveTxtIndex"] = -1; },
         "/levelObjectives/1/objectiveTxtIndex", "got -1"},
        {"negative reward", [](engine::Json& r) { r["levelObjectives"][1]["rewardValue"] = -5; },
         "/levelObjectives/1/rewardValue", "got -5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsed anew for each case, so one case's mistake is not carried into the next.
        engine::Json row = engine::Json::parse(kRow);
        c.spoil(row);
        const engine::LoadReport report = ReadTable(row);
        if (*c.path == '\0') {
            EXPECT_TRUE(report.Ok()) << report.ToString();
            continue;
        }
        // Exactly one problem: a single mistake must not set off follow-up reports. Being fatal,
        // this also keeps Errors()[0] from being read on an empty report, at the price of skipping
        // the cases after a failing one.
        ASSERT_EQ(report.Count(), 1u) << report.ToString();
        const engine::LoadError& error = report.Errors()[0];
        // Only the file name is searched for, as the folder in front of it is a temporary one.
        EXPECT_NE(error.file.find("Table.asset.json"), std::string::npos) << error.file;
        // The full path is compared, for example /fields/Levels/0/totalTime for the case without a
        // time limit.
        EXPECT_EQ(error.path, std::string("/fields/Levels/0") + c.path) << report.ToString();
        EXPECT_NE(error.message.find(c.message), std::string::npos) << report.ToString();
    }
}

TEST_F(ObjectiveDataTest, ObjectiveTextRowsOutOfPlaceOrEmptyAreReported) {
    // Row k has to describe category k. Row 1 holds Kill_With_Barrel, which is 2, so it is out of
    // place; row 2 holds the same category rightly but has no texts. That makes two problems,
    // expected in row order.
    temp.Write("assets/data/level/Texts.asset.json", R"({"type": "ObjectiveCatagory", "assetId": "level.texts",
      "fields": {"Category": [
        {"catagoryName": "Kill all", "catagory": "Kill_All_Enemies", "Itmes": ["Kill # enemies"]},
        {"catagoryName": "Barrels", "catagory": "Kill_With_Barrel", "Itmes": ["Kill # with barrels"]},
        {"catagoryName": "Empty", "catagory": "Kill_With_Barrel", "Itmes": []}]}})");
    engine::AssetDatabase assets(temp.Path() / "assets");
    const engine::AssetRef<ObjectiveCatagory> loaded = assets.Load<ObjectiveCatagory>("level.texts");
    // The problems do not stop the load, so the good row can still be used below.
    ASSERT_TRUE(loaded);
    const engine::LoadReport& report = assets.ReportOf(assets.FileOf("level.texts"));
    ASSERT_EQ(report.Count(), 2u) << report.ToString();
    EXPECT_EQ(report.Errors()[0].path, "/fields/Category/1/catagory");
    EXPECT_NE(report.Errors()[0].message.find("must describe category 1, got 2"), std::string::npos);
    EXPECT_EQ(report.Errors()[1].path, "/fields/Category/2/Itmes");
    ASSERT_NE(loaded->FindTemplate(Kill_All_Enemies, 0), nullptr);
    EXPECT_EQ(*loaded->FindTemplate(Kill_All_Enemies, 0), "Kill # enemies");
    // Row 0 has a single text, so index 1 is past its end and gives null rather than another text.
    EXPECT_EQ(loaded->FindTemplate(Kill_All_Enemies, 1), nullptr);
    // The table has three rows, so category 7 has none to look in.
    EXPECT_EQ(loaded->FindTemplate(static_cast<LevelObjectiveCategories>(7), 0), nullptr);
}

TEST_F(ObjectiveDataTest, TheShippedCampaignIsThirtyPlayableLevels) {
    engine::AssetDatabase assets(engine::test::SourceDir() / "assets");
    const engine::AssetRef<ModeAllLevels> levels = assets.Load<ModeAllLevels>("level.modeAllLevels");
    const engine::AssetRef<ObjectiveCatagory> categories = assets.Load<ObjectiveCatagory>("level.objectiveCategories");
    // Fatal, because both tables are dereferenced from here on.
    ASSERT_TRUE(levels && categories);
    EXPECT_TRUE(assets.ReportOf(assets.FileOf("level.modeAllLevels")).Ok())
        << assets.ReportOf(assets.FileOf("level.modeAllLevels")).ToString();
    EXPECT_TRUE(assets.ReportOf(assets.FileOf("level.objectiveCategories")).Ok())
        << assets.ReportOf(assets.FileOf("level.objectiveCategories")).ToString();
    ASSERT_EQ(categories->Category.size(), static_cast<std::size_t>(kObjectiveCategoryCount));
    ASSERT_EQ(levels->Levels.size(), 30u);

    for (std::size_t i = 0; i < levels->Levels.size(); ++i) {
        const Levels& row = levels->Levels[i];
        SCOPED_TRACE("level index " + std::to_string(i));
        // Level numbers count from 1 while the index counts from 0, so index 0 must hold level 1.
        EXPECT_EQ(row.levelNumber, static_cast<std::int32_t>(i) + 1);
        ASSERT_EQ(row.levelObjectives.size(), 3u);
        // Slot 0 is the kill-all objective, and its goal has to equal the enemies of the level;
        // with fewer enemies than the goal it could not be met.
        EXPECT_EQ(row.levelObjectives[0].successValue, static_cast<float>(row.TotalEnemies));
        // Enemy counts may stay level but not fall from one row to the next. The first row has
        // nothing before it to compare with.
        if (i > 0) {
            EXPECT_GE(row.TotalEnemies, levels->Levels[i - 1].TotalEnemies);
        }
        for (const Objective& o : row.levelObjectives) {
            const std::string* text = categories->FindTemplate(o.catagory, o.objectiveTxtIndex);
            ASSERT_NE(text, nullptr) << static_cast<int>(o.catagory) << " text " << o.objectiveTxtIndex;
            const std::string filled = FillObjectiveTemplate(*text, o.successValue);
            // No placeholder may be left once the success value has been filled in.
            EXPECT_EQ(filled.find('#'), std::string::npos);
            // One of a thing reads in the singular on the briefing ("Kill 1 enemies" did).
            EXPECT_FALSE(std::regex_search(filled, std::regex(R"(\b1 \w+s\b)"))) << filled;
            EXPECT_GT(o.rewardValue, 0);
            // Every side objective can be met with what the level places.
            switch (o.catagory) {
            case Destroy_Sentry_Gun:
                EXPECT_LE(o.successValue, row.totalSentryGuns);
                break;
            case Air_Drop_Counter:
                EXPECT_LE(o.successValue, row.totalAirDrops);
                break;
            case Kill_With_Barrel:
                // Limited by both numbers: with 2 barrels and 6 enemies the goal may be 2 at most,
                // and with 3 barrels and 1 enemy only 1.
                EXPECT_LE(o.successValue, std::min(row.totalBarrel, row.TotalEnemies));
                break;
            case Kill_With_Grenade:
            case Kill_With_HeadShot:
                EXPECT_LE(o.successValue, row.TotalEnemies);
                break;
            case Health_Remaining:
                // Strict, because the rule wants health above the value: a goal of 100 would ask
                // for more than 100.
                EXPECT_LT(o.successValue, 100.0f);
                break;
            case Max_Bullet_To_Fire:
                // The shots fired must stay below the value, so it has to exceed the enemy count
                // to leave one shot for each: with 6 enemies a value of 7 allows 6 shots, a value
                // of 6 only 5.
                EXPECT_GT(o.successValue, row.TotalEnemies);
                break;
            case Complete_In_Time:
            case Revive_Health_Counter:
                // Revives must stay below the value, so 1 is the least whole number that a run
                // without revives can meet; the time rule is met at 1 and not at 0.5.
                EXPECT_GE(o.successValue, 1.0f);
                break;
            case Kill_All_Enemies:
                break;
            }
        }
        // The two side objectives of a level must differ in category.
        EXPECT_NE(row.levelObjectives[1].catagory, row.levelObjectives[2].catagory);
    }
}

} // namespace
} // namespace Quorvane::test
