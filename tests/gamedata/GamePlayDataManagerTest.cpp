// Owned item counts in the item-count file.

#include "GameDataFixture.h"

#include "gamedata/managers/GamePlayDataManager.h"

#include <limits>
#include <string>
#include <vector>

namespace Quorvane::test {
namespace {

// The same name begins the refusal message checked below, so the log text depends on it as well as
// the storage.
constexpr const char* kItems = "/GameplayData.dat";
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

using GamePlayDataManagerTest = GameDataTest;

TEST_F(GamePlayDataManagerTest, AddingTwiceKeepsOneEntryPerTypeAndSettingReplacesTheCount) {
    ASSERT_FALSE(Files().Exists(kItems));
    EXPECT_TRUE(GamePlayDataManager::AddItem(ItemType::Grenade, 3));
    EXPECT_TRUE(GamePlayDataManager::AddItem(ItemType::Grenade, 3));
    // Types are stored as numbers, and the second add changes the existing entry (3 + 3 = 6)
    // instead of appending another.
    EXPECT_EQ(Unwrapped(kItems), "[\n  {\n    \"itemType\": 0,\n    \"amount\": 6\n  }\n]\n");
    EXPECT_TRUE(GamePlayDataManager::SetItem(ItemType::Grenade, 2));
    EXPECT_EQ(GamePlayDataManager::GetItemsList(), (std::vector<Item>{{ItemType::Grenade, 2}}));
    // A type without an entry counts as 0, so callers need no separate check for ownership.
    EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Adernaline), 0);

    // A new type is appended behind the existing ones, which keep their order.
    EXPECT_TRUE(GamePlayDataManager::SetItem(ItemType::Adernaline, 1));
    EXPECT_EQ(Unwrapped(kItems), "[\n  {\n    \"itemType\": 0,\n    \"amount\": 2\n  },\n"
                                 "  {\n    \"itemType\": 1,\n    \"amount\": 1\n  }\n]\n");
    // Adding and setting log the same sentence, one per successful change; the reads in between
    // log nothing.
    EXPECT_EQ(log.Messages(engine::LogType::Log),
              (std::vector<std::string>{"Grenade data added successfully", "Grenade data added successfully",
                                        "Grenade data added successfully", "Adernaline data added successfully"}));
}

TEST_F(GamePlayDataManagerTest, CountsStayBetweenZeroAndTheLargestInt) {
    struct Case {
        std::int32_t stored;
        std::int32_t added;
        std::int32_t after;
    };
    // The sum is held within range instead of wrapping: 2 - 5 gives 0, and kMax - 1 + 5, which
    // does not fit in 32 bits, gives kMax. The last row adds the most negative number there is.
    for (const Case& c : std::vector<Case>{{5, -3, 2},
                                           {2, -5, 0},
                                           {kMax - 1, 5, kMax},
                                           {kMax, kMax, kMax},
                                           {0, std::numeric_limits<std::int32_t>::min(), 0}}) {
        // Setting replaces the count, so no row depends on the result of the one before it.
        ASSERT_TRUE(GamePlayDataManager::SetItem(ItemType::Grenade, c.stored));
        EXPECT_TRUE(GamePlayDataManager::AddItem(ItemType::Grenade, c.added));
        EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Grenade), c.after) << c.stored << " + " << c.added;
    }
    EXPECT_TRUE(GamePlayDataManager::AddItem(ItemType::Weapon, -4)); // a new entry starts at 0 too
    EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Weapon), 0);

    // Unlike AddItem, which stops at 0, SetItem refuses a negative count outright and leaves the
    // stored 0 as it was.
    EXPECT_FALSE(GamePlayDataManager::SetItem(ItemType::Grenade, -1));
    EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Grenade), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "/GameplayData.dat: amount -1 for item Grenade refused"));
}

TEST_F(GamePlayDataManagerTest, UnreadableItemFilesReadAsNoItemsAndTheNextWriteStartsAFreshList) {
    EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Grenade), 0); // no file
    EXPECT_FALSE(GamePlayDataManager::GetItemsList().has_value());
    // An empty file still yields no list at all, which is different from a list with no entries.
    GamePlayDataManager::checkandCreateFile();
    EXPECT_EQ(Raw(kItems), "");
    EXPECT_FALSE(GamePlayDataManager::GetItemsList().has_value());

    PutRaw(kItems, "[{\"itemType\": 0, \"amount\": 40}]"); // plain JSON where Base64 is expected
    EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Grenade), 0);
    // The add starts from an empty list because the foreign text could not be read, so its 40
    // grenades do not turn up beside the new entry.
    EXPECT_TRUE(GamePlayDataManager::AddItem(ItemType::Adernaline, 1));
    EXPECT_EQ(GamePlayDataManager::GetItemsList(), (std::vector<Item>{{ItemType::Adernaline, 1}}));
}

TEST_F(GamePlayDataManagerTest, AnAddedItemNeverLeavesATransitionalEmptyListAsTheBackup) {
    const std::string foreign = "[{\"itemType\": 0, \"amount\": 40}]"; // plain JSON where Base64 is expected
    for (const bool hadFile : {false, true}) {
        // Deleting succeeds even on the first pass, when there is no file yet.
        ASSERT_TRUE(Files().Delete(kItems));
        if (hadFile) PutRaw(kItems, foreign);
        ASSERT_TRUE(GamePlayDataManager::AddItem(ItemType::Adernaline, 1));
        // After one add there is no older good list to keep, so the backup must be the new list
        // itself. An empty list left there would wipe the items if the file were damaged next.
        const auto backup = Files().ReadBackup(kItems);
        ASSERT_TRUE(backup.has_value()) << hadFile;
        EXPECT_EQ(*backup, Raw(kItems)) << "the backup is " << engine::UnwrapText(*backup) << ", not the one good list";
        if (hadFile) {
            // Text that could not be read is kept unchanged under ".damaged" rather than
            // overwritten.
            EXPECT_EQ(Raw(std::string(kItems) + ".damaged"), foreign);
        }
    }
}

TEST_F(GamePlayDataManagerTest, ADamagedItemFileFallsBackToItsBackup) {
    ASSERT_TRUE(GamePlayDataManager::SetItem(ItemType::Grenade, 5));
    ASSERT_TRUE(GamePlayDataManager::SetItem(ItemType::Grenade, 6)); // the backup holds 5
    // The wrapping is valid and the JSON parses, but the type is a name where a number is
    // expected, so the rejection comes from the check of the entries.
    PutRaw(kItems, PlayerDataManager::EncryptString("[{\"itemType\": \"Grenade\", \"amount\": 6}]"));
    EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Grenade), 5);
    // The add builds on the backup's 5, giving 6; building on the damaged file's count would give
    // 7.
    EXPECT_TRUE(GamePlayDataManager::AddItem(ItemType::Grenade, 1));
    EXPECT_EQ(GamePlayDataManager::GetItemsList(), (std::vector<Item>{{ItemType::Grenade, 6}}));
}

} // namespace
} // namespace Quorvane::test
