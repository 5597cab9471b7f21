/*
 * Exercises an integer preference store, first in memory, then saved as JSON through a SafeFile,
 * and last behind the static Preferences facade. The file-backed tests share one pattern: a store
 * built on the fixture's SafeFile is changed and saved, and another store on the same SafeFile
 * shows what reached the disk. The damage tests plant raw bytes under the default file name or its
 * .bak copy before the store is built. A LogCapture has to be open before the call whose message
 * it should catch.
 */
#include "platform/storage/Preferences.h"
#include "platform/storage/PreferenceStore.h"

#include "platform/log/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    void WriteRaw(const std::string& file, const std::string& text) const {
        // The unnamed stream is flushed and closed at the end of this statement, so the bytes are
        // written before a store opens the file.
        std::ofstream(temp.Path() / file, std::ios::binary) << text;
    }

    test::TempFolder temp{"tess_storage"};
    SafeFile files{DataFolder(temp.Path())};
};

TEST_F(PreferencesTest, KeysReadTheirValueOrTheDefault) {
    PreferenceStore prefs;
    EXPECT_EQ(prefs.GetInt("Volume"), 0);
    EXPECT_EQ(prefs.GetInt("Volume", 80), 80);
    EXPECT_FALSE(prefs.HasKey("Volume"));

    prefs.SetInt("Volume", 35);
    prefs.SetInt("Level", INT_MIN);
    prefs.SetInt("Coins", INT_MAX);
    EXPECT_EQ(prefs.GetInt("Volume", 80), 35);
    EXPECT_EQ(prefs.GetInt("Level"), INT_MIN);
    EXPECT_TRUE(prefs.HasKey("Volume"));
    prefs.SetInt("Volume", 0); // zero is a value, not an absence
    EXPECT_TRUE(prefs.HasKey("Volume"));
    EXPECT_EQ(prefs.GetInt("Volume", 80), 0);

    prefs.DeleteKey("Volume");
    prefs.DeleteKey("NeverSet");
    EXPECT_FALSE(prefs.HasKey("Volume"));
    EXPECT_EQ(prefs.GetInt("Coins"), INT_MAX);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("Coins"));
    EXPECT_FALSE(prefs.HasKey("Level"));
}

TEST_F(PreferencesTest, AnInMemoryStoreWritesNoFile) {
    PreferenceStore prefs;
    EXPECT_TRUE(prefs.InMemory());
    prefs.SetInt("Volume", 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(fs::is_empty(temp.Path()));
}

TEST_F(PreferencesTest, ValuesPersistAcrossRunsOnlyOnceSaved) {
    // Each key is awkward for JSON text. The key with a nul gives its length, 3 + 1 + 6 = 10,
    // because a plain literal would end at the nul and leave only the first three letters.
    const std::string oddKeys[] = {
        "",
        "with \"quotes\" and \\backslash\\",
        "line\nbreak\ttab",
        std::string("nul\0inside", 10),
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
        "}{\":,[]",
    };
    {
        PreferenceStore first(files);
        EXPECT_FALSE(first.InMemory());
        // No Save follows, so this value has to vanish with the store: its destructor must not
        // write.
        first.SetInt("Unsaved", 1);
    }
    {
        PreferenceStore second(files);
        EXPECT_FALSE(second.HasKey("Unsaved"));
        second.SetInt("Volume", 35);
        second.SetInt("Coins", -250);
        // Key i gets i + 100, here 100 to 105, so two keys mixed up on the way to disk would show
        // as a wrong number.
        for (std::size_t i = 0; i < std::size(oddKeys); ++i)
            second.SetInt(oddKeys[i], static_cast<int>(i) + 100);
        ASSERT_TRUE(second.Save());
    }
    PreferenceStore third(files);
    EXPECT_EQ(third.GetInt("Volume"), 35);
    EXPECT_EQ(third.GetInt("Coins"), -250);
    for (std::size_t i = 0; i < std::size(oddKeys); ++i)
        EXPECT_EQ(third.GetInt(oddKeys[i], -1), static_cast<int>(i) + 100) << "key " << i;

    // The file is a plain JSON object of integers, readable by other tools.
    std::ifstream in(temp.Path() / PreferenceStore::defaultFileName);
    const auto document = nlohmann::json::parse(in);
    ASSERT_TRUE(document.is_object());
    EXPECT_EQ(document.at("Volume"), 35);
    EXPECT_EQ(document.size(), 2 + std::size(oddKeys));
}

TEST_F(PreferencesTest, DeletionsPersistToo) {
    {
        PreferenceStore prefs(files);
        prefs.SetInt("A", 1);
        prefs.SetInt("B", 2);
        ASSERT_TRUE(prefs.Save());
        // A is already on disk from the save above, so the next save has to replace the file's
        // contents, not merge into them.
        prefs.DeleteKey("A");
        ASSERT_TRUE(prefs.Save());
    }
    PreferenceStore reloaded(files);
    EXPECT_FALSE(reloaded.HasKey("A"));
    EXPECT_EQ(reloaded.GetInt("B"), 2);
}

TEST_F(PreferencesTest, KeysThatAreNotUtf8AreRejected) {
    PreferenceStore prefs(files);
    const LogCapture capture;
    // The byte 0xFF occurs in no valid UTF-8 text, and JSON strings must be Unicode, so the key is
    // refused when it is set instead of making a later Save fail.
    prefs.SetInt("bad \xff key", 5);
    EXPECT_FALSE(prefs.HasKey("bad \xff key"));
    EXPECT_TRUE(capture.Contains(LogType::Error, "Base64"));
    EXPECT_TRUE(prefs.Save()); // and nothing broke the file
}

TEST_F(PreferencesTest, ADamagedFileFallsBackToTheBackup) {
    const std::string name = PreferenceStore::defaultFileName;
    const struct {
        const char* label;
        std::string main;
    } damage[] = {
        {"not JSON", "{\"Volume\": 3"},
        {"not an object", "[1, 2, 3]"},
        {"empty", ""},
        {"binary", std::string("\0\x01\xff", 3)},
    };
    for (const auto& d : damage) {
        WriteRaw(name + ".bak", "{\"Volume\": 70}");
        WriteRaw(name, d.main);
        const LogCapture capture;
        const PreferenceStore prefs(files);
        EXPECT_EQ(prefs.GetInt("Volume"), 70) << d.label;
        EXPECT_TRUE(capture.Contains(LogType::Warning, "backup")) << d.label;
    }
}

TEST_F(PreferencesTest, GarbageOverAGoodFileIsKeptAsideAndNeverBecomesTheBackup) {
    const std::string name = PreferenceStore::defaultFileName;
    {
        PreferenceStore first(files);
        first.SetInt("Volume", 35);
        ASSERT_TRUE(first.Save());
        ASSERT_TRUE(first.Save());
    }
    for (int run = 1; run <= 3; ++run) { // each run: garbage over the file, start, save at quit
        // The text differs per run, so the .damaged file must hold the newest garbage: in run 2 a
        // copy left from run 1 would not match.
        const std::string garbage = "garbage from run " + std::to_string(run);
        WriteRaw(name, garbage);
        const LogCapture capture;
        PreferenceStore prefs(files);
        EXPECT_EQ(prefs.GetInt("Volume"), 35) << "run " << run;
        EXPECT_TRUE(capture.Contains(LogType::Warning, (temp.Path() / (name + ".damaged")).string())) << "run " << run;
        std::ifstream kept(temp.Path() / (name + ".damaged"));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage) << "run " << run;
        // This save meets a backup holding 35 and must not replace it with garbage; otherwise run
        // 2, which spoils the main file again, would find no good copy.
        ASSERT_TRUE(prefs.Save());
        const auto backup = files.ReadBackup(name);
        ASSERT_TRUE(backup.has_value());
        // The false argument makes the parser return a discarded value for bad text instead of
        // throwing, so garbage in the backup fails this comparison rather than ending the test
        // with an exception.
        EXPECT_EQ(nlohmann::json::parse(*backup, nullptr, false), nlohmann::json({{"Volume", 35}})) << "run " << run;
    }
}

TEST_F(PreferencesTest, WhenTheBackupIsDamagedTooItStartsEmptyWithAWarning) {
    const std::string name = PreferenceStore::defaultFileName;
    WriteRaw(name, "garbage");
    WriteRaw(name + ".bak", "more garbage");
    const LogCapture capture;
    PreferenceStore prefs(files);
    EXPECT_FALSE(prefs.HasKey("Volume"));
    EXPECT_TRUE(capture.Contains(LogType::Warning, name));

    // Starting empty must still save over the damage.
    prefs.SetInt("Volume", 9);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PreferenceStore(files).GetInt("Volume"), 9);
}

TEST_F(PreferencesTest, EntriesThatAreNotIntegersAreSkippedAndTheRestKept) {
    // Big is INT_MAX + 1 and Small is INT_MIN - 1, each one step outside what an int holds, while
    // Max and Min sit exactly on the limits. Out-of-range values must be skipped, not wrapped, and
    // the string 7 and the number 1.5 are not converted.
    WriteRaw(PreferenceStore::defaultFileName,
             R"({"Good": 4, "Float": 1.5, "Text": "7", "Big": 2147483648, "Small": -2147483649,
                 "Null": null, "List": [1], "Max": 2147483647, "Min": -2147483648})");
    const LogCapture capture;
    const PreferenceStore prefs(files);
    EXPECT_EQ(prefs.GetInt("Good"), 4);
    EXPECT_EQ(prefs.GetInt("Max"), INT_MAX);
    EXPECT_EQ(prefs.GetInt("Min"), INT_MIN);
    for (const char* skipped : {"Float", "Text", "Big", "Small", "Null", "List"}) {
        EXPECT_FALSE(prefs.HasKey(skipped)) << skipped;
        EXPECT_TRUE(capture.Contains(LogType::Warning, std::string("\"") + skipped + "\"")) << skipped;
    }
}

TEST_F(PreferencesTest, TheFacadeUsesTheStoreSetAtStartUp) {
    auto store = std::make_shared<PreferenceStore>(files);
    Preferences::SetCurrent(store);
    Preferences::SetInt("Sensitivity", 12);
    EXPECT_EQ(store->GetInt("Sensitivity"), 12);
    EXPECT_TRUE(Preferences::HasKey("Sensitivity"));
    EXPECT_EQ(Preferences::GetInt("Missing", 3), 3);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(PreferenceStore(files).GetInt("Sensitivity"), 12);
    Preferences::DeleteKey("Sensitivity");
    EXPECT_FALSE(store->HasKey("Sensitivity"));

    // Without a store, values are kept in memory and the mistake is reported.
    Preferences::SetCurrent(nullptr);
    // Opened after the store was cleared, so the expected warning has to come from using the
    // facade, not from clearing it.
    const LogCapture capture;
    Preferences::SetInt("Sensitivity", 5);
    EXPECT_EQ(Preferences::GetInt("Sensitivity"), 5);
    // The key was deleted from the old store above, so its absence shows that the facade no longer
    // writes there.
    EXPECT_FALSE(store->HasKey("Sensitivity"));
    EXPECT_TRUE(Preferences::Current()->InMemory());
    EXPECT_TRUE(capture.Contains(LogType::Warning, "in memory"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("Sensitivity"));
}

} // namespace
} // namespace engine
