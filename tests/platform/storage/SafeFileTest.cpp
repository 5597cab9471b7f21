#include "platform/storage/SafeFile.h"

#include "platform/log/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    static std::string ReadRaw(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    test::TempFolder temp{"tess_storage"};
    fs::path root = temp.Path();
    SafeFile files{DataFolder(root)};
};

TEST_F(SafeFileTest, WritesAreReadBackByteForByte) {
    const std::string big(3 * 1024 * 1024 + 17, 'x');
    const struct {
        const char* name;
        std::string text;
        const char* onDisk;
    } cases[] = {
        {"/Currency.dat", "e30=", "Currency.dat"},
        {"PlayerProfile.txt", "{\"name\":\"Ann\"}\n", "PlayerProfile.txt"},
        {"/SavePlayerData/PlayerProfile.txt", "nested, folder made on the way", "SavePlayerData/PlayerProfile.txt"},
        {"/empty.txt", "", "empty.txt"},
        {"/bytes.bin", std::string("a\0b\r\n\xff", 6), "bytes.bin"},
        {"/big.txt", big, "big.txt"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(files.Write(c.name, c.text)) << c.name;
        EXPECT_EQ(files.Read(c.name), c.text) << c.name;
        EXPECT_TRUE(files.Exists(c.name)) << c.name;
        // The exact bytes are the file: other tools read these files.
        EXPECT_EQ(ReadRaw(root / c.onDisk), c.text) << c.name;
        EXPECT_FALSE(fs::exists(root / (std::string(c.onDisk) + ".tmp"))) << c.name;
    }
}

TEST_F(SafeFileTest, MissingFilesReadAsNothingWithoutComplaint) {
    const LogCapture capture;
    EXPECT_EQ(files.Read("/never-written.txt"), std::nullopt);
    EXPECT_EQ(files.ReadBackup("/never-written.txt"), std::nullopt);
    EXPECT_FALSE(files.Exists("/never-written.txt"));
    EXPECT_EQ(capture.Count(), 0u);
}

TEST_F(SafeFileTest, TheBackupHoldsTheTextBeforeTheLastWrite) {
    ASSERT_TRUE(files.Write("/save.txt", "one"));
    EXPECT_EQ(files.ReadBackup("/save.txt"), std::nullopt);
    ASSERT_TRUE(files.Write("/save.txt", "two"));
    EXPECT_EQ(files.ReadBackup("/save.txt"), "one");
    ASSERT_TRUE(files.Write("/save.txt", "three"));
    EXPECT_EQ(files.Read("/save.txt"), "three");
    EXPECT_EQ(files.ReadBackup("/save.txt"), "two");
    EXPECT_EQ(ReadRaw(root / "save.txt.bak"), "two");
}

TEST_F(SafeFileTest, ReadFallsBackToTheBackupWhenTheMainFileIsGoneOrUnreadable) {
    ASSERT_TRUE(files.Write("/save.txt", "old"));
    ASSERT_TRUE(files.Write("/save.txt", "new"));

    {
        fs::remove(root / "save.txt");
        const LogCapture capture;
        EXPECT_EQ(files.Read("/save.txt"), "old");
        EXPECT_TRUE(files.Exists("/save.txt"));
        EXPECT_TRUE(capture.Contains(LogType::Warning, "save.txt"));
    }
    {
        // Running as root, permissions do not make a file unreadable; a folder in its place does.
        fs::create_directory(root / "save.txt");
        const LogCapture capture;
        EXPECT_EQ(files.Read("/save.txt"), "old");
        EXPECT_TRUE(capture.Contains(LogType::Warning, "unreadable"));
    }
    {
        fs::remove(root / "save.txt.bak");
        fs::create_directory(root / "save.txt.bak");
        const LogCapture capture;
        EXPECT_EQ(files.Read("/save.txt"), std::nullopt);
        EXPECT_TRUE(capture.Contains(LogType::Error, "save.txt"));
    }
}

TEST_F(SafeFileTest, ATornTemporaryFileIsNeverRead) {
    // What a kill during the very first write leaves behind.
    { std::ofstream(root / "first.txt.tmp") << "half a sa"; }
    EXPECT_EQ(files.Read("/first.txt"), std::nullopt);
    EXPECT_FALSE(files.Exists("/first.txt"));

    // A later write replaces it and works as usual.
    ASSERT_TRUE(files.Write("/first.txt", "whole"));
    EXPECT_EQ(files.Read("/first.txt"), "whole");
    EXPECT_FALSE(fs::exists(root / "first.txt.tmp"));
}

TEST_F(SafeFileTest, DeleteRemovesTheFileItsBackupAndLeftovers) {
    ASSERT_TRUE(files.Write("/save.txt", "one"));
    ASSERT_TRUE(files.Write("/save.txt", "two"));
    { std::ofstream(root / "save.txt.tmp") << "torn"; }

    EXPECT_TRUE(files.Delete("/save.txt"));
    EXPECT_FALSE(files.Exists("/save.txt"));
    EXPECT_EQ(files.Read("/save.txt"), std::nullopt); // the backup must not bring it back
    EXPECT_EQ(files.ReadBackup("/save.txt"), std::nullopt);
    EXPECT_TRUE(fs::is_empty(root));
    EXPECT_TRUE(files.Delete("/save.txt")); // nothing left to remove is still success
}

TEST_F(SafeFileTest, RejectedNamesAndBlockedPathsFailAndKeepTheOldText) {
    const LogCapture capture;
    EXPECT_FALSE(files.Write("../outside.txt", "x"));
    EXPECT_FALSE(fs::exists(root.parent_path() / "outside.txt"));
    EXPECT_EQ(files.Read("../outside.txt"), std::nullopt);
    EXPECT_FALSE(files.Exists("../outside.txt"));
    EXPECT_FALSE(files.Delete("../outside.txt"));

    fs::create_directory(root / "folder.txt");
    EXPECT_FALSE(files.Write("/folder.txt", "x"));
    EXPECT_TRUE(capture.Contains(LogType::Error, "folder.txt"));

    // A folder where the file's parent should be: the write fails, nothing is lost.
    { std::ofstream(root / "Saves") << "a file, not a folder"; }
    EXPECT_FALSE(files.Write("/Saves/slot.txt", "x"));
    EXPECT_EQ(files.Read("/Saves"), "a file, not a folder");
}

TEST_F(SafeFileTest, CopiesShareTheFolder) {
    const SafeFile copy = files;
    ASSERT_TRUE(files.Write("/shared.txt", "seen by both"));
    EXPECT_EQ(copy.Read("/shared.txt"), "seen by both");
    EXPECT_EQ(copy.Folder().Root(), root);
}

} // namespace
} // namespace engine
