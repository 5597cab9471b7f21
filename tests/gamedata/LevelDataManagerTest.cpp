// Level progress: completed levels with their best stars.

#include "GameDataFixture.h"

#include "gamedata/managers/LevelDataManager.h"

#include <string>
#include <utility>
#include <vector>

namespace Quorvane::test {
namespace {

// Runs the level progress manager against real files in the test's data folder. A test makes the
// manager through Make, records stars with SetAssaultLevelData, then reads the list or the highest
// level back and, where the stored form matters, looks at the file itself. The manager is reached
// through a shared Instance, so the first test also covers what happens when a second one appears.
constexpr const char* kLevels = "/AssaultMode.dat";

class LevelDataManagerTest : public GameDataTest {
protected:
    LevelDataManager* Make(const std::string& name = "LevelData") {
        return engine::GameObject::Create(name)->AddComponent<LevelDataManager>();
    }
};

TEST_F(LevelDataManagerTest, TheFirstManagerCreatesAnEmptyFileAndALaterOneDestroysItsObject) {
    LevelDataManager* first = Make("First");
    EXPECT_EQ(LevelDataManager::Instance.Get(), first);
    EXPECT_EQ(first->filePathAssaultLevel, kLevels);
    EXPECT_EQ(Raw(kLevels), "");
    EXPECT_EQ(first->GetAssaultLevelData(), std::vector<LevelData>{});
    EXPECT_EQ(first->GetAssaultCompletedLevel(), 0);

    ASSERT_TRUE(first->SetAssaultLevelData(1, 2));
    // The object of a later manager is only marked for destruction here and goes away during the
    // next frame, so the pointers stay usable until RunFrames.
    LevelDataManager* second = Make("Second");
    engine::GameObject* secondObject = &second->GetGameObject();
    EXPECT_TRUE(secondObject->IsDestroyRequested());
    EXPECT_EQ(second->filePathAssaultLevel, "");
    engine.RunFrames(1);
    EXPECT_EQ(LevelDataManager::Instance.Get(), first);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(first->GetAssaultCompletedLevel(), 1) << "a later manager must not empty the file";
}

TEST_F(LevelDataManagerTest, StarsNeverGoDownAndLevelsWithoutStarsAreNotRecorded) {
    LevelDataManager* levels = Make();
    struct Step {
        std::int32_t level;
        std::int32_t stars;
        bool recorded;
        std::vector<LevelData> after;
    };
    // The rows run in order on one manager, so each expected list builds on the rows before it.
    // Level 3 is updated in place and stays ahead of level 1: the list keeps the order of first
    // recording, not of level numbers.
    for (const Step& s : std::vector<Step>{{3, 2, true, {{3, 2}}},
                                           {3, 1, true, {{3, 2}}}, // rewritten, still 2
                                           {0, 3, false, {{3, 2}}},
                                           {4, 0, false, {{3, 2}}},
                                           {-2, 1, false, {{3, 2}}},
                                           {1, 1, true, {{3, 2}, {1, 1}}},
                                           {3, 3, true, {{3, 3}, {1, 1}}}}) {
        EXPECT_EQ(levels->SetAssaultLevelData(s.level, s.stars), s.recorded) << s.level << ", " << s.stars;
        EXPECT_EQ(levels->GetAssaultLevelData(), s.after) << s.level << ", " << s.stars;
    }
    EXPECT_EQ(Unwrapped(kLevels), "[\n  {\n    \"LevelNumber\": 3,\n    \"Stars\": 3\n  },\n"
                                  "  {\n    \"LevelNumber\": 1,\n    \"Stars\": 1\n  }\n]\n");
}

TEST_F(LevelDataManagerTest, TheCompletedLevelIsTheHighestNumberNotACount) {
    LevelDataManager* levels = Make();
    // A count would give 3 and the last entry 2; only the maximum gives 5.
    for (const auto& [level, stars] : std::vector<std::pair<int, int>>{{1, 3}, {5, 1}, {2, 2}})
        ASSERT_TRUE(levels->SetAssaultLevelData(level, stars));
    EXPECT_EQ(levels->GetAssaultCompletedLevel(), 5);
}

TEST_F(LevelDataManagerTest, DamagedProgressFallsBackToTheBackupAndPlainJsonReadsAsEmpty) {
    LevelDataManager* levels = Make();
    ASSERT_TRUE(levels->SetAssaultLevelData(1, 3));
    ASSERT_TRUE(levels->SetAssaultLevelData(2, 1)); // the backup holds level 1 only
    // The character @ is outside the Base64 alphabet, so this text cannot be unwrapped.
    PutRaw(kLevels, "@@@@");
    EXPECT_EQ(levels->GetAssaultLevelData(), (std::vector<LevelData>{{1, 3}}));
    // The write starts from the list recovered from the backup, so level 1 survives.
    ASSERT_TRUE(levels->SetAssaultLevelData(2, 2));
    EXPECT_EQ(levels->GetAssaultLevelData(), (std::vector<LevelData>{{1, 3}, {2, 2}}));

    // With the backup in place, the unreadable text below would bring back older progress instead
    // of reading as empty.
    std::filesystem::remove(OnDisk(std::string(kLevels) + ".bak"));
    PutRaw(kLevels, R"([{"LevelNumber": 9, "Stars": 3}])");
    EXPECT_EQ(levels->GetAssaultCompletedLevel(), 0);
    ASSERT_TRUE(levels->SetAssaultLevelData(4, 1));
    EXPECT_EQ(levels->GetAssaultLevelData(), (std::vector<LevelData>{{4, 1}}));
}

} // namespace
} // namespace Quorvane::test
