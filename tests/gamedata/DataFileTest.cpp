// The stored forms of the data files and the reader's fall-back to the backup.

#include "GameDataFixture.h"

#include "gamedata/DataFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Quorvane::test {
namespace {

using DataFileTest = GameDataTest;

/// The number the value holds under "n", or nothing.
std::optional<int> Number(const engine::Json& json) {
    if (json.is_object() && json.contains("n") && json["n"].is_number_integer()) return json["n"].get<int>();
    return std::nullopt;
}

TEST_F(DataFileTest, EachLayoutAndWrappingHasItsExactStoredForm) {
    const engine::Json value = {{"a", 1}, {"list", {{{"b", true}, {"c", 0.5}}}}};
    const std::string indented =
        "{\n  \"a\": 1,\n  \"list\": [\n    {\n      \"b\": true,\n      \"c\": 0.5\n    }\n  ]\n}\n";
    EXPECT_EQ(DataFile("/x", FileWrapping::Plain, JsonLayout::Indented).Encode(value), indented);
    EXPECT_EQ(DataFile("/x", FileWrapping::Plain, JsonLayout::Compact).Encode(value),
              R"({"a":1,"list":[{"b":true,"c":0.5}]})");
    EXPECT_EQ(DataFile("/x", FileWrapping::Base64, JsonLayout::Indented).Encode(value), engine::WrapText(indented));
    EXPECT_EQ(DataFile("/x", FileWrapping::Base64, JsonLayout::Compact).Encode(engine::Json::object()), "e30=");

    const DataFile wrapped("/x", FileWrapping::Base64, JsonLayout::Indented);
    EXPECT_EQ(wrapped.Decode("e30="), engine::Json::object());
    for (const char* unusable : {"", "{}", "e30", "W10", "e3", "ez0=" /* "{=" */})
        EXPECT_EQ(wrapped.Decode(unusable), std::nullopt) << unusable;
    const DataFile plain("/x", FileWrapping::Plain, JsonLayout::Compact);
    EXPECT_EQ(plain.Decode("{}"), engine::Json::object());
    EXPECT_EQ(plain.Decode("e30="), std::nullopt);
    EXPECT_EQ(plain.Decode(R"({"gold": 1e400})"), std::nullopt) << "a number beyond double is unusable, no abort";
    EXPECT_EQ(wrapped.Decode(engine::WrapText(R"([-1e400])")), std::nullopt);
}

TEST_F(DataFileTest, ReadTakesTheFileThenItsBackupAndNeverWarnsAboutAnEmptyFile) {
    const DataFile file("/SavePlayerData/n.json", FileWrapping::Plain, JsonLayout::Compact);
    const auto read = [&file] { return file.Read<int>(Number); };
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(read(), std::nullopt);

    ASSERT_TRUE(file.CreateEmptyIfMissing());
    EXPECT_EQ(Raw("/SavePlayerData/n.json"), "");
    EXPECT_EQ(read(), std::nullopt);
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "no usable data")) << "an empty file is a normal state";

    ASSERT_TRUE(file.Write({{"n", 1}}));
    ASSERT_TRUE(file.Write({{"n", 2}}));
    ASSERT_TRUE(file.CreateEmptyIfMissing());
    EXPECT_EQ(read(), 2) << "an existing file is never emptied";

    PutRaw("/SavePlayerData/n.json", R"({"n": "two"})"); // parses, but the caller rejects it
    EXPECT_EQ(read(), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "/SavePlayerData/n.json holds no usable data; its backup"));

    std::filesystem::remove(OnDisk("/SavePlayerData/n.json")); // the moment between two steps of a write
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(read(), 1);

    ASSERT_TRUE(Files().Write("/SavePlayerData/n.json", "[]"));
    ASSERT_TRUE(Files().Write("/SavePlayerData/n.json", "{"));
    log.Clear();
    EXPECT_EQ(read(), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "it reads as empty and is replaced by the next write"));
}

} // namespace
} // namespace Quorvane::test
