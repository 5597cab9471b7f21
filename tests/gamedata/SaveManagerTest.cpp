// The statistics record shared by several owners.

#include "GameDataFixture.h"

#include "gamedata/managers/SaveManager.h"

#include <filesystem>

namespace Quorvane::test {
namespace {

// Checks how SaveManager stores one JsonDataSaverObject for several owners. Load returns the
// stored record, its backup when the file is damaged, or a default record when neither can be
// used; Save writes every field and creates the folder if needed. Because the whole record is
// written, an owner has to load it, change its own fields and save it back, or it would reset what
// others stored.
constexpr const char* kProfile = "/SavePlayerData/PlayerProfile.txt";

using SaveManagerTest = GameDataTest;

TEST_F(SaveManagerTest, WithoutAFileLoadGivesAFreshRecordAndSaveCreatesTheFolder) {
    EXPECT_EQ(SaveManager::Load(), JsonDataSaverObject{});
    ASSERT_FALSE(std::filesystem::exists(OnDisk("/SavePlayerData/")));
    JsonDataSaverObject record;
    record.totalKills = 12;
    record.totalDeaths = 3;
    record.totalHeadShots = 5;
    record.totalWins = 2;
    record.iSAutoFireEnabled = true;
    ASSERT_TRUE(SaveManager::Save(record));
    EXPECT_TRUE(std::filesystem::is_directory(OnDisk("/SavePlayerData/")));
    // Fields left at their defaults are written too, here IsWelcomeRewardShown as false.
    EXPECT_EQ(Raw(kProfile), R"({"totalKills":12,"totalDeaths":3,"totalHeadShots":5,"totalWins":2,)"
                             R"("IsWelcomeRewardShown":false,"iSAutoFireEnabled":true})");
    EXPECT_EQ(SaveManager::Load(), record);
}

TEST_F(SaveManagerTest, EachOwnerKeepsTheFieldsThatAnotherOwnerStored) {
    JsonDataSaverObject daily = SaveManager::Load(); // the daily reward screen
    daily.IsWelcomeRewardShown = true;
    ASSERT_TRUE(SaveManager::Save(daily));

    JsonDataSaverObject settings = SaveManager::Load(); // a settings owner
    settings.iSAutoFireEnabled = true;
    ASSERT_TRUE(SaveManager::Save(settings));

    // Loaded after both earlier saves, so this copy already carries the two flags that the checks
    // below look for.
    JsonDataSaverObject result = SaveManager::Load(); // the result panel
    result.totalKills = 40;
    result.totalWins = 1;
    ASSERT_TRUE(SaveManager::Save(result));

    const JsonDataSaverObject stored = SaveManager::Load();
    EXPECT_TRUE(stored.IsWelcomeRewardShown);
    EXPECT_TRUE(stored.iSAutoFireEnabled);
    EXPECT_EQ(stored.totalKills, 40);
    EXPECT_EQ(stored.totalWins, 1);
}

TEST_F(SaveManagerTest, ADamagedRecordFallsBackToItsBackupAndThenToAFreshRecord) {
    JsonDataSaverObject record;
    record.totalKills = 7;
    ASSERT_TRUE(SaveManager::Save(record));
    record.totalKills = 8;
    ASSERT_TRUE(SaveManager::Save(record));                // the backup holds 7
    PutRaw(kProfile, R"({"totalKills":8,"totalDeaths":)"); // torn by hand
    EXPECT_EQ(SaveManager::Load().totalKills, 7);

    // A boolean is no valid kill count, so this text parses but is refused. The next write moves
    // it into the backup and puts an array in the file, which leaves a fresh record as the last
    // resort.
    ASSERT_TRUE(Files().Write(kProfile, R"({"totalKills":true})"));
    ASSERT_TRUE(Files().Write(kProfile, R"([1, 2])")); // both the file and its backup are unusable
    EXPECT_EQ(SaveManager::Load(), JsonDataSaverObject{});
}

} // namespace
} // namespace Quorvane::test
