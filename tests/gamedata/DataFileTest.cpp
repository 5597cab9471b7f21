// The stored forms of the data files and the reader's fall-back to the backup.

#include "GameDataFixture.h"

#include "gamedata/files/DataFile.h"
#include "gamedata/managers/GamePlayDataManager.h"
#include "gamedata/managers/LevelDataManager.h"
#include "gamedata/managers/PlayerDataManager.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <unistd.h>

namespace Quorvane::test {
namespace {

using DataFileTest = GameDataTest;

/// The number the value holds under "n", or nothing.
std::optional<int> Number(const engine::Json& json) {
    // The type test runs before get<int>, and contains runs before the lookup, because a const
    // Json must not be indexed with a missing key. An empty result is how a caller rejects text
    // that parsed: Read then turns to the backup.
    if (json.is_object() && json.contains("n") && json["n"].is_number_integer()) return json["n"].get<int>();
    return std::nullopt;
}

TEST_F(DataFileTest, EachLayoutAndWrappingHasItsExactStoredForm) {
    // The extra braces make "list" an array holding one object, so the expected texts below cover
    // nesting, a bool and a fraction.
    const engine::Json value = {{"a", 1}, {"list", {{{"b", true}, {"c", 0.5}}}}};
    const std::string indented =
        "{\n  \"a\": 1,\n  \"list\": [\n    {\n      \"b\": true,\n      \"c\": 0.5\n    }\n  ]\n}\n";
    // The indented form ends in a line break and the compact one does not. Both are compared byte
    // for byte, since stored files have to keep this form.
    EXPECT_EQ(DataFile("/x", FileWrapping::Plain, JsonLayout::Indented).Encode(value), indented);
    EXPECT_EQ(DataFile("/x", FileWrapping::Plain, JsonLayout::Compact).Encode(value),
              R"({"a":1,"list":[{"b":true,"c":0.5}]})");
    EXPECT_EQ(DataFile("/x", FileWrapping::Base64, JsonLayout::Indented).Encode(value), engine::WrapText(indented));
    // The wrapped bytes are exactly "{}": a trailing line break would make three bytes, and the
    // text would then need no "=" padding.
    EXPECT_EQ(DataFile("/x", FileWrapping::Base64, JsonLayout::Compact).Encode(engine::Json::object()), "e30=");

    const DataFile wrapped("/x", FileWrapping::Base64, JsonLayout::Indented);
    EXPECT_EQ(wrapped.Decode("e30="), engine::Json::object());
    // Wrapped text must be complete Base64 with its padding: "e30" is the accepted "e30=" without
    // its last character. Bare JSON such as "{}" is refused too, because the wrapping is never
    // guessed from the content.
    for (const char* unusable : {"", "{}", "e30", "W10", "e3", "ez0=" /* "{=" */})
        EXPECT_EQ(wrapped.Decode(unusable), std::nullopt) << unusable;
    const DataFile plain("/x", FileWrapping::Plain, JsonLayout::Compact);
    EXPECT_EQ(plain.Decode("{}"), engine::Json::object());
    // The reverse case: a plain file given wrapped text reports nothing instead of trying to
    // unwrap it.
    EXPECT_EQ(plain.Decode("e30="), std::nullopt);
    EXPECT_EQ(plain.Decode(R"({"gold": 1e400})"), std::nullopt) << "a number beyond double is unusable, no abort";
    EXPECT_EQ(wrapped.Decode(engine::WrapText(R"([-1e400])")), std::nullopt);
}

TEST_F(DataFileTest, ReadTakesTheFileThenItsBackupAndNeverWarnsAboutAnEmptyFile) {
    const DataFile file("/SavePlayerData/n.json", FileWrapping::Plain, JsonLayout::Compact);
    const auto read = [&file] { return file.Read<int>(Number); };
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(read(), std::nullopt);

    // Creating the file stores no value, so the read still finds nothing, yet this must not be
    // logged as damage.
    ASSERT_TRUE(file.CreateEmptyIfMissing());
    EXPECT_EQ(Raw("/SavePlayerData/n.json"), "");
    EXPECT_EQ(read(), std::nullopt);
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "no usable data")) << "an empty file is a normal state";

    // The second write moves {"n":1} into the backup. The reads below tell the two apart by their
    // number: 2 is the file, 1 is the backup.
    ASSERT_TRUE(file.Write({{"n", 1}}));
    ASSERT_TRUE(file.Write({{"n", 2}}));
    ASSERT_TRUE(file.CreateEmptyIfMissing());
    EXPECT_EQ(read(), 2) << "an existing file is never emptied";

    PutRaw("/SavePlayerData/n.json", R"({"n": "two"})"); // parses, but the caller rejects it
    EXPECT_EQ(read(), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"/SavePlayerData/n.json\" is damaged"));

    std::filesystem::remove(OnDisk("/SavePlayerData/n.json")); // the moment between two steps of a write
    // Exists also counts a backup standing alone, otherwise a write cut off between its steps
    // would look like a file that was never stored.
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(read(), 1);

    // Writing through SafeFile skips the encoding, so two writes spoil both copies: "[]" in the
    // backup parses but has no "n", and "{" in the file does not parse.
    ASSERT_TRUE(Files().Write("/SavePlayerData/n.json", "[]"));
    ASSERT_TRUE(Files().Write("/SavePlayerData/n.json", "{"));
    log.Clear();
    EXPECT_EQ(read(), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no stored data could be read"));
}

TEST_F(DataFileTest, AnEmptiedFileReadsItsBackupAndWithoutAUsableOneSaysSo) {
    // Level data is stored through a component, so the table's lambdas capture this instance; the
    // other two kinds go through static functions.
    LevelDataManager* levels = engine::GameObject::Create("Levels")->AddComponent<LevelDataManager>();
    const struct {
        std::string name;
        std::function<bool(std::int32_t)> store;
        std::function<std::int32_t()> read;
    } kinds[] = {
        {"/Currency.dat", [](std::int32_t n) { return PlayerDataManager::SetCurrency(CurrencyType::Gold, n); },
         [] { return PlayerDataManager::GetCurrency(CurrencyType::Gold); }},
        {"/GameplayData.dat", [](std::int32_t n) { return GamePlayDataManager::SetItem(ItemType::Grenade, n); },
         [] { return GamePlayDataManager::GetItemAmount(ItemType::Grenade); }},
        {"/AssaultMode.dat", [levels](std::int32_t n) { return levels->SetAssaultLevelData(n, 1); },
         [levels] { return levels->GetAssaultCompletedLevel(); }},
    };
    for (const auto& kind : kinds) {
        // Storing 1 and then 2 leaves 2 in the file and 1 in the backup, so a read of 1 can only
        // have come from the backup.
        ASSERT_TRUE(kind.store(1)) << kind.name;
        ASSERT_TRUE(kind.store(2)) << kind.name;
        // Truncating in place goes around the safe write, which would have replaced the backup as
        // well.
        ASSERT_EQ(::truncate(OnDisk(kind.name).c_str(), 0), 0) << kind.name;
        log.Clear();
        EXPECT_EQ(kind.read(), 1) << kind.name;
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"" + kind.name + "\" is empty; using its backup"))
            << kind.name;

        // The read put the backup's text back in the file's place: empty the file again.
        ASSERT_EQ(::truncate(OnDisk(kind.name).c_str(), 0), 0) << kind.name;
        // "@" is not a Base64 character, so this backup cannot be unwrapped and neither copy is
        // left to read.
        PutRaw(kind.name + ".bak", "@@@@");
        log.Clear();
        // With both copies gone the read gives 0 and logs an error, where the usable backup above
        // caused only a warning.
        EXPECT_EQ(kind.read(), 0) << kind.name;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"" + kind.name + "\" is empty, and its backup is damaged"))
            << kind.name;
    }
}

} // namespace
} // namespace Quorvane::test
