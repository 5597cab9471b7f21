// Gold, the currency file, the settings file and the text wrapping of the data files.

#include "GameDataFixture.h"

#include "gamedata/managers/PlayerDataManager.h"

#include "tests/support/WithoutPrivileges.h"

#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace Quorvane::test {
namespace {

// Tests the player's gold, other currencies and settings through the files that hold them. Tests
// put a file in place, call the static functions of PlayerDataManager, and compare the results
// with the returned values, the raw file and the log. The functions share a cached gold total,
// where -1 means not read yet, so a test that changes the file behind the cache resets it first.
// Both files hold JSON wrapped in Base64, and much of the code here concerns what happens when
// that form is damaged, missing or refused.
constexpr const char* kCurrency = "/Currency.dat";
constexpr const char* kSettings = "/Settings.dat";
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

/// The currency file's JSON for one gold entry, exactly as written.
std::string GoldJson(std::int32_t points) {
    return "[\n  {\n    \"CurrencyType\": 0,\n    \"Points\": " + std::to_string(points) + "\n  }\n]\n";
}

class PlayerDataManagerTest : public GameDataTest {
protected:
    /// A device whose currency file holds `points` gold, in a process that has not read it yet.
    void StoreGold(std::int32_t points) {
        // Written through Files() and not through SetCurrency, so the gold cache is not brought
        // along.
        ASSERT_TRUE(Files().Write(kCurrency, PlayerDataManager::EncryptString(GoldJson(points))));
        // Makes the next gold call read the file, as in a newly started game.
        PlayerDataManager::totalGold = -1;
    }
};

TEST_F(PlayerDataManagerTest, TextWrappingIsBase64OfAsciiAndUndecodableTextUnwrapsToEmpty) {
    struct Case {
        std::string plain;
        std::string wrapped;
    };
    // A character outside ASCII becomes a single question mark: the two bytes of the accented
    // letter give "Pw==", the Base64 of "?". The loss is permanent, so such text does not survive
    // a round trip.
    for (const Case& c : std::vector<Case>{{"{}", "e30="}, {"", ""}, {"[]\n", "W10K"}, {"\xC3\xA9", "Pw=="}})
        EXPECT_EQ(PlayerDataManager::EncryptString(c.plain), c.wrapped) << c.plain;
    struct Back {
        std::string wrapped;
        std::string plain;
    };
    // Text that cannot be decoded and text that is empty give the same result, so a caller cannot
    // tell them apart from the return value alone.
    for (const Back& c : std::vector<Back>{{"e30=", "{}"},
                                           {"e3\n0=", "{}"},          // whitespace inside is skipped
                                           {"{}", ""},                // plain JSON is no Base64
                                           {"e30", ""},               // not a multiple of 4 long
                                           {"[{\"Points\": 5}]", ""}, // an unwrapped save
                                           {"", ""}})
        EXPECT_EQ(PlayerDataManager::DecryptString(c.wrapped), c.plain) << c.wrapped;
}

TEST_F(PlayerDataManagerTest, FirstGoldOperationOfARunReadsTheStoredTotal) {
    StoreGold(500);
    // The stored 500 must be loaded before the addition. Working on the unread mark would give 99
    // and lose the player's gold.
    EXPECT_TRUE(PlayerDataManager::AddGoldPoints(100));
    EXPECT_EQ(Raw(kCurrency), PlayerDataManager::EncryptString(GoldJson(600)));
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 600);
    PlayerDataManager::totalGold = -1; // a new run
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 600);
}

TEST_F(PlayerDataManagerTest, SubtractingNeverTakesTheTotalBelowZero) {
    struct Case {
        std::int32_t stored;
        std::int32_t amount;
        bool taken;
        std::int32_t after;
    };
    // A subtraction larger than the total is refused whole and not cut down to what is there: 40 -
    // 50 leaves 40. The smallest int32 has no positive counterpart, so it must be refused by its
    // sign and not by negating it first.
    for (const Case& c : std::vector<Case>{{40, 50, false, 40},
                                           {50, 50, true, 0},
                                           {50, 20, true, 30},
                                           {0, 0, true, 0},
                                           {50, -5, false, 50}, // would add gold
                                           {0, std::numeric_limits<std::int32_t>::min(), false, 0}}) {
        StoreGold(c.stored);
        // The raw text, taken before the call, shows whether a refused subtraction wrote anything
        // at all.
        const auto before = Raw(kCurrency);
        EXPECT_EQ(PlayerDataManager::SubtractGoldPoints(c.amount), c.taken) << c.stored << " - " << c.amount;
        EXPECT_EQ(PlayerDataManager::GetGoldPoints(), c.after) << c.stored << " - " << c.amount;
        if (c.taken)
            EXPECT_EQ(Raw(kCurrency), PlayerDataManager::EncryptString(GoldJson(c.after)));
        else
            EXPECT_EQ(Raw(kCurrency), before) << "a refused subtraction must leave the file as it was";
    }
}

TEST_F(PlayerDataManagerTest, GoldStopsAtTheLargestTotalAndRefusesNegativeAmounts) {
    struct Case {
        std::int32_t stored;
        std::int32_t amount;
        bool accepted;
        std::int32_t after;
    };
    // kMax - 10 + 100 does not fit in an int32. The sum has to be capped without overflowing, and
    // the call still counts as accepted although only 10 were added.
    for (const Case& c : std::vector<Case>{{kMax - 10, 100, true, kMax},
                                           {kMax, kMax, true, kMax},
                                           {kMax - 1, 1, true, kMax},
                                           {100, -30, false, 100},
                                           {0, std::numeric_limits<std::int32_t>::min(), false, 0}}) {
        StoreGold(c.stored);
        EXPECT_EQ(PlayerDataManager::AddGoldPoints(c.amount), c.accepted) << c.stored << " + " << c.amount;
        EXPECT_EQ(PlayerDataManager::GetGoldPoints(), c.after) << c.stored << " + " << c.amount;
        // The check above may be answered from the cache. Clearing it makes the next one read the
        // file, which proves that the capped total was also saved.
        PlayerDataManager::totalGold = -1;
        EXPECT_EQ(PlayerDataManager::GetGoldPoints(), c.after) << "stored: " << c.stored << " + " << c.amount;
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "refuses the negative amount -30"));
}

TEST_F(PlayerDataManagerTest, ANegativeStoredTotalReadsAsZeroAndIsNotReadAgainEachFrame) {
    ASSERT_TRUE(Files().Write(kCurrency, PlayerDataManager::EncryptString(GoldJson(-25))));
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 0);
    // The cache must hold 0 and not the stored -25, because a negative total would look like one
    // that was never read.
    EXPECT_EQ(PlayerDataManager::totalGold, 0);
    EXPECT_FALSE(PlayerDataManager::SubtractGoldPoints(1));
    // The addition starts from the corrected 0, so the result is 5 and not -20.
    EXPECT_TRUE(PlayerDataManager::AddGoldPoints(5));
    EXPECT_EQ(PlayerDataManager::GetCurrency(CurrencyType::Gold), 5);
}

TEST_F(PlayerDataManagerTest, SetCurrencyUpdatesTheFirstEntryOfItsTypeAndKeepsTheGoldCacheInStep) {
    // Fills the cache before the file changes; without this read, the later check of the cached
    // total would prove nothing.
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 0);
    EXPECT_TRUE(PlayerDataManager::SetCurrency(CurrencyType::Silver, 7));
    EXPECT_TRUE(PlayerDataManager::SetCurrency(CurrencyType::Gold, 300));
    // Changes the existing silver entry from 7 to 9 in place. Silver therefore stays first in the
    // file, and no second silver entry appears.
    EXPECT_TRUE(PlayerDataManager::SetCurrency(CurrencyType::Silver, 9));
    EXPECT_EQ(Unwrapped(kCurrency), "[\n  {\n    \"CurrencyType\": 1,\n    \"Points\": 9\n  },\n"
                                    "  {\n    \"CurrencyType\": 0,\n    \"Points\": 300\n  }\n]\n");
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 300) << "the cached total must follow SetCurrency";
    EXPECT_EQ(PlayerDataManager::GetCurrency(CurrencyType::Silver), 9);
    // A type without an entry reads as 0.
    EXPECT_EQ(PlayerDataManager::GetCurrency(CurrencyType::None), 0);

    // The refusal must leave both the stored entry and its value alone.
    EXPECT_FALSE(PlayerDataManager::SetCurrency(CurrencyType::Gold, -1));
    EXPECT_EQ(PlayerDataManager::GetCurrency(CurrencyType::Gold), 300);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "/Currency.dat: Points -1"));
}

TEST_F(PlayerDataManagerTest, AnEmptyCurrencyFileReadsAsNoGoldAndTheFirstWriteHoldsOneEntry) {
    PlayerDataManager::checkandCreateCurrencyFile();
    ASSERT_EQ(Raw(kCurrency), "");
    // An empty file gives no list at all, which differs from a file holding "[]", yet a currency
    // read from either is 0.
    EXPECT_FALSE(PlayerDataManager::GetCurrencyList().has_value());
    EXPECT_EQ(PlayerDataManager::GetCurrency(CurrencyType::Gold), 0);
    EXPECT_TRUE(PlayerDataManager::SetCurrency(CurrencyType::Gold, 20));
    EXPECT_EQ(PlayerDataManager::GetCurrencyList(), (std::vector<Currency>{{CurrencyType::Gold, 20}}));

    PlayerDataManager::checkandCreateCurrencyFile(); // an existing file is left as it is
    EXPECT_EQ(PlayerDataManager::GetCurrency(CurrencyType::Gold), 20);
}

TEST_F(PlayerDataManagerTest, APlainJsonCurrencyFileReadsAsEmptyAndIsReplacedByTheWrappedForm) {
    // Readable JSON, but not wrapped, so unwrapping yields an empty text and neither entry is
    // seen.
    PutRaw(kCurrency, "[{\"CurrencyType\": 0, \"Points\": 900}, {\"CurrencyType\": 1, \"Points\": 4}]");
    EXPECT_EQ(PlayerDataManager::GetCurrency(CurrencyType::Gold), 0);
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 0);
    // The addition starts from 0, and the write replaces the whole file: the 900 gold and the
    // silver entry are both gone.
    EXPECT_TRUE(PlayerDataManager::AddGoldPoints(15));
    EXPECT_EQ(Raw(kCurrency), PlayerDataManager::EncryptString(GoldJson(15)));
}

TEST_F(PlayerDataManagerTest, CurrencyFilesOfTheWrongShapeReadAsNoListAndUnknownMembersAreSkipped) {
    struct Case {
        const char* json;
        bool decodes;
        std::int32_t gold;
    };
    // One bad value makes the whole list unreadable. 3000000000 is refused because an int32 ends
    // at 2147483647, and 1.5 is not rounded. An unknown member is merely skipped with a warning.
    for (const Case& c :
         std::vector<Case>{{"[{\"CurrencyType\": 0, \"Points\": \"500\"}]", false, 0},
                           {"[{\"CurrencyType\": 0, \"Points\": 1.5}]", false, 0},
                           {"[{\"CurrencyType\": 0, \"Points\": 3000000000}]", false, 0},
                           {"{\"CurrencyType\": 0, \"Points\": 500}", false, 0},
                           {"[7]", false, 0},
                           {"[{\"CurrencyType\": 0, \"Points\": 5", false, 0}, // cut off
                           {"[]", true, 0},
                           {"[{\"CurrencyType\": 0, \"Points\": 500, \"Bonus\": 2}]", true, 500},
                           {"[{\"Points\": 500}]", true, 500}}) { // a missing member keeps the default, Gold
        // Wrapped properly, so that it is the JSON reader that has to judge the text and not the
        // Base64 step.
        PutRaw(kCurrency, PlayerDataManager::EncryptString(c.json));
        EXPECT_EQ(PlayerDataManager::GetCurrencyList().has_value(), c.decodes) << c.json;
        EXPECT_EQ(PlayerDataManager::GetCurrency(CurrencyType::Gold), c.gold) << c.json;
    }
    // The path in the message names the element by index and then the member: Points of the first
    // entry.
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "/Currency.dat: /0/Points: expected"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "has no field 'Bonus'"));
}

TEST_F(PlayerDataManagerTest, ADamagedCurrencyFileFallsBackToItsBackupWhichTheReadKeeps) {
    StoreGold(500);
    ASSERT_TRUE(PlayerDataManager::AddGoldPoints(200)); // the backup now holds 500
    // Damages the main file alone; the backup from the last write stays intact.
    PutRaw(kCurrency, "\x01garbage");
    const auto backup = Files().ReadBackup(kCurrency);
    // The cache still holds 700 and would hide the damage.
    PlayerDataManager::totalGold = -1;
    // The backup is one write behind, so the 200 added last are lost.
    EXPECT_EQ(PlayerDataManager::GetGoldPoints(), 500);
    EXPECT_EQ(Files().ReadBackup(kCurrency), backup) << "reading must never touch the backup";
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"/Currency.dat\" is damaged"));
    EXPECT_EQ(Raw("/Currency.dat.damaged"), "\x01garbage") << "the damage is kept aside";
    // The first write after the recovery builds on the recovered total: 500 + 1.
    EXPECT_TRUE(PlayerDataManager::AddGoldPoints(1));
    EXPECT_EQ(Raw(kCurrency), PlayerDataManager::EncryptString(GoldJson(501)));
}

TEST_F(PlayerDataManagerTest, SettingsFileHoldsTheRecordInFieldOrderWithTheWeaponByAssetId) {
    // The asset file has to exist before the database is asked to load it.
    PutAsset("data/rifle.asset.json",
             R"({"type": "TestEquippableItem", "assetId": "item.rifle", "fields": {"displayName": "Rifle"}})");
    auto rifle = Assets()->Load<TestEquippableItem>("item.rifle");
    ASSERT_TRUE(rifle);

    // Members left alone show their defaults in the file below: AutoFire is true and musicVolume
    // is false.
    GameData data;
    data.MasterVolume = 0.5f;
    data.MusicVolume = 0.25f;
    data.SFXVolume = 1.0f;
    data.masterVolume = true;
    data.sfxVolume = true;
    data.CurrentWeapon = engine::AssetRef<engine::DataAsset>(rifle.Get());
    data.CurrentLevelNumber = 4;
    ASSERT_TRUE(PlayerDataManager::SetSettings(data));
    // The exact text pins names, order and number format. MasterVolume and masterVolume differ
    // only in case, so a reader that ignored case would mix up a volume and a switch.
    EXPECT_EQ(Unwrapped(kSettings), R"({
  "MasterVolume": 0.5,
  "MusicVolume": 0.25,
  "SFXVolume": 1.0,
  "AutoFire": true,
  "masterVolume": true,
  "musicVolume": false,
  "sfxVolume": true,
  "CurrentWeapon": {"$asset": "item.rifle"},
  "CurrentLevelNumber": 4
}
)");
    EXPECT_EQ(PlayerDataManager::GetSettings(), data);
    EXPECT_EQ(PlayerDataManager::GetSettings()->CurrentWeapon.Get(), rifle.Get()) << "the shared asset itself";
}

TEST_F(PlayerDataManagerTest, AWeaponThatCannotBeStoredOrResolvedReadsAsNoneAndKeepsTheOtherSettings) {
    Assets(); // a database without the item
    // The weapon's id is unknown to the database, while the other members are valid and must still
    // arrive.
    PutRaw(kSettings, PlayerDataManager::EncryptString(
                          R"({"MasterVolume": 0.75, "AutoFire": false, "CurrentWeapon": {"$asset": "item.gone"},
                              "CurrentLevelNumber": 9})"));
    const auto settings = PlayerDataManager::GetSettings();
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->MasterVolume, 0.75f);
    EXPECT_FALSE(settings->AutoFire);
    EXPECT_EQ(settings->CurrentWeapon.Get(), nullptr);
    EXPECT_EQ(settings->CurrentLevelNumber, 9);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "unknown asset id 'item.gone'"));

    // Without a database no id can be resolved at all, and even then the rest of the record must
    // be readable.
    DataReadContext::SetAssetDatabase(nullptr); // and without any database
    EXPECT_EQ(PlayerDataManager::GetSettings()->CurrentLevelNumber, 9);

    TestEquippableItem madeInCode; // no asset id: nothing could find it again
    GameData data;
    data.CurrentWeapon = engine::AssetRef<engine::DataAsset>(&madeInCode);
    // Saving still succeeds: the weapon is written as null with a warning, and is not a reason to
    // refuse the whole record.
    ASSERT_TRUE(PlayerDataManager::SetSettings(data));
    EXPECT_NE(Unwrapped(kSettings).find("\"CurrentWeapon\": null,"), std::string::npos) << Unwrapped(kSettings);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "/Settings.dat: /CurrentWeapon: refers to"));
    EXPECT_EQ(PlayerDataManager::GetSettings()->CurrentWeapon.Get(), nullptr);
}

TEST_F(PlayerDataManagerTest, AMissingSettingsFileIsAFileNotFoundFailureAndAnEmptyOneReadsAsNone) {
    try {
        (void)PlayerDataManager::GetSettings();
        // Reached only if the call above returns normally, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "no failure for a missing settings file";
    } catch (const std::filesystem::filesystem_error& failure) {
        // The error code lets a caller tell a missing file from other failures without reading the
        // message.
        EXPECT_EQ(failure.code(), std::make_error_code(std::errc::no_such_file_or_directory));
        EXPECT_EQ(failure.path1().filename(), "Settings.dat");
    }
    // Once an empty file exists, the same read returns no settings instead of throwing.
    PlayerDataManager::CheckandCreateSettingsFile();
    EXPECT_EQ(Raw(kSettings), "");
    EXPECT_EQ(PlayerDataManager::GetSettings(), std::nullopt);
    PutRaw(kSettings, "{\"MasterVolume\": 1}"); // plain JSON where Base64 is expected
    EXPECT_EQ(PlayerDataManager::GetSettings(), std::nullopt);

    GameData data;
    data.CurrentLevelNumber = 2;
    ASSERT_TRUE(PlayerDataManager::SetSettings(data));
    PlayerDataManager::CheckandCreateSettingsFile(); // never empties an existing file
    EXPECT_EQ(PlayerDataManager::GetSettings()->CurrentLevelNumber, 2);
}

TEST_F(PlayerDataManagerTest, AFolderWhereTheSettingsFileShouldBeIsSaidToBeAFolder) {
    // Puts a folder under the very name of the settings file.
    std::filesystem::create_directories(OnDisk(kSettings));
    try {
        (void)PlayerDataManager::GetSettings();
        ADD_FAILURE() << "no failure for a folder in the settings file's place";
    } catch (const std::filesystem::filesystem_error& failure) {
        EXPECT_EQ(failure.code(), std::make_error_code(std::errc::is_a_directory));
        EXPECT_NE(std::string(failure.what()).find("a folder is where the settings file should be"), std::string::npos)
            << failure.what();
    }
    // Writing reports the same obstacle by returning false, whereas reading throws.
    EXPECT_FALSE(PlayerDataManager::SetSettings(GameData{}));
    EXPECT_TRUE(std::filesystem::is_directory(OnDisk(kSettings)));
}

TEST_F(PlayerDataManagerTest, ACurrencyFileTheGameMayNotReadIsNeverWrittenOver) {
    // Also leaves the cache unread, so the addition below cannot get its total without opening the
    // file.
    StoreGold(1234);
    // Mode 0 takes away every permission bit. A privileged user could read the file all the same,
    // so the calls run without privileges.
    ASSERT_EQ(::chmod(OnDisk(kCurrency).c_str(), 0), 0);
    // The result carries one bit for each call that wrongly succeeded, so 3 would mean both did.
    const int result = engine::test::RunWithoutPrivileges(temp.Path(), [] {
        int failures = 0;
        // If a file that cannot be opened counted as empty, this would save 5 over the stored
        // 1234.
        if (PlayerDataManager::AddGoldPoints(5)) failures |= 1;
        if (PlayerDataManager::SetCurrency(CurrencyType::Gold, 5)) failures |= 2;
        return failures;
    });
    EXPECT_EQ(result, 0) << "1: adding gold wrote over it, 2: setting gold wrote over it";
    EXPECT_EQ(Raw(kCurrency), PlayerDataManager::EncryptString(GoldJson(1234)));
}

TEST_F(PlayerDataManagerTest, ItemCountsAreForwardedToTheItemCountFile) {
    EXPECT_TRUE(PlayerDataManager::SetGamePlayItem(ItemType::Grenade, 4)); // the HUD after a throw
    EXPECT_TRUE(PlayerDataManager::AddGamePlayItem(ItemType::Adernaline, 2));
    EXPECT_EQ(PlayerDataManager::GetItemAmount(ItemType::Grenade), 4);
    EXPECT_EQ(PlayerDataManager::GetItemAmount(ItemType::Adernaline), 2);
    // A type that was never counted reads as 0.
    EXPECT_EQ(PlayerDataManager::GetItemAmount(ItemType::Gold), 0);
    // Asking the other manager directly shows that both work on the same counts.
    EXPECT_EQ(GamePlayDataManager::GetItemAmount(ItemType::Grenade), 4);
}

} // namespace
} // namespace Quorvane::test
