/*
 * Checks how SafeFile writes, reads, backs up and deletes texts in one folder, by working on the
 * same files from outside. A test typically writes through SafeFile, then looks at the raw bytes
 * or damages, replaces or removes a file, and reads or writes again to see how it recovers. A
 * write leaves the previous sound text in the .bak file; Read turns to that copy when the main
 * file is gone, unreadable or rejected by the caller's check, and garbage is kept in a .damaged
 * file. Tests that pass Complete can tell a cut-off text from a whole one.
 */
#include "platform/storage/SafeFile.h"

#include "platform/log/Log.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WithoutPrivileges.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The check of this test's texts: a whole text ends with its end mark, so a cut-off or foreign one fails.
bool Complete(std::string_view text) {
    // The length test comes first because size() - 4 would wrap round for a shorter text and
    // substr would throw. A text cut to v2.e has exactly four bytes and fails on the comparison;
    // an empty one fails on the length.
    return text.size() >= 4 && text.substr(text.size() - 4) == ".end";
}

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    // Goes round SafeFile, so nothing is repaired or taken from the backup. A missing file gives
    // an empty string just as an empty one does, so the result cannot prove that a file exists.
    static std::string ReadRaw(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Damage as a bad sector or a full disk leaves it: the same file, cut short or overwritten in place.
    static void DamageInPlace(const fs::path& path, const std::string& bytes) {
        // Opening for both reading and writing keeps the old contents and the same inode, and
        // needs the file to exist. Writing v2.e over v2.end changes nothing yet; the truncate to 4
        // bytes makes the cut. The unnamed stream is closed by then, so no buffered bytes arrive
        // later.
        std::fstream(path, std::ios::binary | std::ios::in | std::ios::out) << bytes;
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(bytes.size())), 0) << path;
    }

    test::TempFolder temp{"tess_storage"};
    fs::path root = temp.Path();
    SafeFile files{DataFolder(root)};
};

TEST_F(SafeFileTest, WritesAreReadBackByteForByte) {
    const std::string big(3 * 1024 * 1024 + 17, 'x');
    // A name may start with a slash or not and lands under the root either way. onDisk has no
    // leading slash, because joining an absolute path to root would discard root.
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

// Writing one, two and three gives file and backup pairs of one/one, two/one and three/two.
TEST_F(SafeFileTest, TheBackupHoldsTheTextBeforeTheLastWrite) {
    ASSERT_TRUE(files.Write("/empty.txt", ""));
    EXPECT_EQ(files.ReadBackup("/empty.txt"), std::nullopt) << "an empty text holds nothing to back up";
    ASSERT_TRUE(files.Write("/save.txt", "one"));
    EXPECT_EQ(files.ReadBackup("/save.txt"), "one") << "from the first write on, a good copy is beside the file";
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
        // The backup's text is put back in the file's place: the next start reads it without a word.
        EXPECT_EQ(ReadRaw(root / "save.txt"), "old");
        // The earlier capture is still open and holds the first warning; this one starts from zero
        // and so sees only the second read.
        const LogCapture again;
        EXPECT_EQ(files.Read("/save.txt"), "old");
        EXPECT_EQ(again.Count(), 0u);
        // The file holds the restored old at this point, so this write leaves old as the backup
        // for the next block to fall back on.
        ASSERT_TRUE(files.Write("/save.txt", "new"));
        fs::remove(root / "save.txt");
        fs::create_directory(root / "save.txt");
    }
    {
        // Running as root, permissions do not make a file unreadable; a folder in its place does (made above). It
        // is left as it is: nothing is put back over it.
        const LogCapture capture;
        EXPECT_EQ(files.Read("/save.txt"), "old");
        EXPECT_TRUE(capture.Contains(LogType::Warning, "unreadable"));
        EXPECT_TRUE(fs::is_directory(root / "save.txt"));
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
    { std::ofstream(root / "first.txt.bak.tmp") << "half a ba"; }
    EXPECT_EQ(files.Read("/first.txt"), std::nullopt);
    EXPECT_FALSE(files.Exists("/first.txt"));

    // A later write replaces them and works as usual.
    ASSERT_TRUE(files.Write("/first.txt", "whole"));
    EXPECT_EQ(files.Read("/first.txt"), "whole");
    EXPECT_EQ(files.ReadBackup("/first.txt"), "whole");
    EXPECT_FALSE(fs::exists(root / "first.txt.tmp"));
    EXPECT_FALSE(fs::exists(root / "first.txt.bak.tmp"));
}

TEST_F(SafeFileTest, DeleteRemovesTheFileItsBackupAndLeftovers) {
    ASSERT_TRUE(files.Write("/save.txt", "one"));
    ASSERT_TRUE(files.Write("/save.txt", "two"));
    { std::ofstream(root / "save.txt.tmp") << "torn"; }

    EXPECT_TRUE(files.Delete("/save.txt"));
    EXPECT_FALSE(files.Exists("/save.txt"));
    EXPECT_EQ(files.Read("/save.txt"), std::nullopt); // the backup must not bring it back
    EXPECT_EQ(files.ReadBackup("/save.txt"), std::nullopt);
    // The .bak and .tmp files were in the folder before, so an empty folder shows that they went
    // too.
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
    // Saves is a regular file, so no folder of that name can be made to hold slot.txt.
    EXPECT_FALSE(files.Write("/Saves/slot.txt", "x"));
    EXPECT_EQ(files.Read("/Saves"), "a file, not a folder");
}

TEST_F(SafeFileTest, ADamagedFileNeverBecomesTheBackupAndIsKeptAside) {
    // Damage is met either by Read or by the next Write, which must check the old file before
    // making it the backup. Before the damage the file holds v2.end and the backup v1.end. The
    // garbage gives its length, 1 + 1 + 7 = 9, because it contains a nul.
    const struct {
        const char* label;
        std::string damage;
        bool readFirst; // else the next write is the first to meet the damage
    } cases[] = {
        {"cut off, then read", "v2.e", true},
        {"cut off, then written over", "v2.e", false},
        {"garbage, then read", std::string("\x01\0garbage", 9), true},
        {"garbage, then written over", std::string("\x01\0garbage", 9), false},
        {"emptied, then read", "", true},
        {"emptied, then written over", "", false},
    };
    int round = 0;
    for (const auto& c : cases) {
        const std::string name = "/slot" + std::to_string(++round) + ".txt";
        const fs::path main = root / name.substr(1);
        const fs::path damaged = root / (name.substr(1) + ".damaged");
        ASSERT_TRUE(files.Write(name, "v1.end", Complete));
        ASSERT_TRUE(files.Write(name, "v2.end", Complete));
        DamageInPlace(main, c.damage);
        const LogCapture capture;
        if (c.readFirst) {
            EXPECT_EQ(files.Read(name, Complete), "v1.end") << c.label;
            EXPECT_TRUE(capture.Contains(LogType::Warning, name + "\" is " + (c.damage.empty() ? "empty" : "damaged")))
                << c.label;
            EXPECT_EQ(ReadRaw(main), "v1.end") << c.label << ": the backup's text is back in the file's place";
        }
        ASSERT_TRUE(files.Write(name, "v3.end", Complete)) << c.label;
        // Both routes end here: after a read the file held v1.end again, so that was the text
        // before this write; without one, the damaged file was passed over and the old backup
        // stayed.
        EXPECT_EQ(files.ReadBackup(name), "v1.end") << c.label << ": the damage became the backup";
        EXPECT_EQ(files.Read(name, Complete), "v3.end") << c.label;
        if (c.damage.empty()) {
            EXPECT_FALSE(fs::exists(damaged)) << c.label << ": an empty file holds nothing to keep";
        } else {
            EXPECT_EQ(ReadRaw(damaged), c.damage) << c.label;
            EXPECT_TRUE(capture.Contains(LogType::Warning, damaged.string())) << c.label << ": the log says where";
        }
        // The chain goes on: damaged once more, the text before it is there.
        ASSERT_TRUE(files.Write(name, "v4.end", Complete)) << c.label;
        DamageInPlace(main, c.damage);
        EXPECT_EQ(files.Read(name, Complete), "v3.end") << c.label;
    }
}

TEST_F(SafeFileTest, TheBackupIsACopyOfItsOwn) {
    ASSERT_TRUE(files.Write("/save.txt", "one.end"));
    ASSERT_TRUE(files.Write("/save.txt", "two.end"));
    struct stat main {};
    struct stat bak {};
    ASSERT_EQ(::stat((root / "save.txt").c_str(), &main), 0);
    ASSERT_EQ(::stat((root / "save.txt.bak").c_str(), &bak), 0);
    // A hard link would share the inode and raise the link count to 2; damage in place, as below,
    // would then reach both names.
    EXPECT_NE(main.st_ino, bak.st_ino);
    EXPECT_EQ(main.st_nlink, 1u);
    EXPECT_EQ(bak.st_nlink, 1u);
    DamageInPlace(root / "save.txt", "");
    EXPECT_EQ(files.ReadBackup("/save.txt"), "one.end") << "damage to the file reached the backup";
}

TEST_F(SafeFileTest, AFileThatCannotBeReadIsNotMissingAndIsNeverWrittenOver) {
    // plant puts something unreadable in the file's place and stillThere confirms that it
    // survived. An ordinary blocking open of the pipe would wait for a writer that never comes, so
    // a read that skipped the check for a regular file could hang the test.
    const struct {
        const char* label;
        void (*plant)(const fs::path&);
        const char* reason;
        bool (*stillThere)(const fs::path&);
    } cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory",
         [](const fs::path& p) { return fs::is_directory(p); }},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file",
         [](const fs::path& p) { return fs::is_fifo(p); }},
        {"too large", // sparse: no disk space, but reading it would ask for all of its size
         [](const fs::path& p) {
             { std::ofstream(p) << "x"; }
             ASSERT_EQ(::truncate(p.c_str(), static_cast<off_t>(SafeFile::maxFileBytes) + 1), 0);
         },
         "larger than", [](const fs::path& p) { return fs::file_size(p) == SafeFile::maxFileBytes + 1; }},
    };
    for (const auto& c : cases) {
        const std::string name = std::string("/") + c.label + ".txt";
        const fs::path main = root / name.substr(1);
        ASSERT_TRUE(files.Write(name, "kept.end"));
        fs::remove(main);
        c.plant(main);
        const LogCapture capture;
        EXPECT_EQ(files.Read(name), "kept.end") << c.label;
        EXPECT_TRUE(capture.Contains(LogType::Warning, "is unreadable")) << c.label;
        EXPECT_TRUE(capture.Contains(LogType::Warning, c.reason)) << c.label;
        // What cannot be read may still matter, so the write fails and leaves both the planted
        // item and the backup as they were.
        EXPECT_FALSE(files.Write(name, "new.end")) << c.label;
        EXPECT_TRUE(capture.Contains(LogType::Error, name + "\" refused")) << c.label;
        EXPECT_TRUE(c.stillThere(main)) << c.label;
        EXPECT_EQ(files.ReadBackup(name), "kept.end") << c.label;
    }

    const LogCapture capture;
    // A text over the limit could not be read back, as the too large case shows, so it is refused
    // before a file appears.
    EXPECT_FALSE(files.Write("/huge.txt", std::string(SafeFile::maxFileBytes + 1, 'x')));
    EXPECT_TRUE(capture.Contains(LogType::Error, "larger than"));
    EXPECT_FALSE(fs::exists(root / "huge.txt"));
}

TEST_F(SafeFileTest, AFileWithoutReadPermissionIsNeverWrittenOver) {
    ASSERT_TRUE(files.Write("/Currency.txt", "1234.end"));
    ASSERT_EQ(::chmod((root / "Currency.txt").c_str(), 0), 0);
    // Root can read a file whatever its mode, so the calls run without privileges. Each failed
    // step sets its own bit in the result: 5 would mean 1 + 4, not read from the backup and
    // written over.
    const int result = test::RunWithoutPrivileges(root, [this] {
        const LogCapture capture;
        int failures = 0;
        if (files.Read("/Currency.txt") != "1234.end") failures |= 1; // from the backup
        if (!capture.Contains(LogType::Warning, "Permission denied")) failures |= 2;
        if (files.Write("/Currency.txt", "5.end")) failures |= 4;
        if (!capture.Contains(LogType::Error, "refused")) failures |= 8;
        return failures;
    });
    EXPECT_EQ(result, 0) << "1: not read from the backup, 2: no warning, 4: written over, 8: no error";
    EXPECT_EQ(ReadRaw(root / "Currency.txt"), "1234.end");
}

TEST_F(SafeFileTest, TheLongestAcceptedNameCanBeSavedWithEveryCopy) {
    // Room is left for the longest suffix a write adds (".damaged", ".bak.tmp").
    const std::string longest(DataFolder::maxPartBytes - 8, 'n');
    ASSERT_TRUE(files.Write(longest, "a.end", Complete));
    ASSERT_TRUE(files.Write(longest, "b.end", Complete));
    // Without its end mark the text fails the check, which makes the next write use the .damaged
    // suffix: 8 more bytes bring the name to exactly maxPartBytes.
    DamageInPlace(root / longest, "b.");
    ASSERT_TRUE(files.Write(longest, "c.end", Complete));
    EXPECT_TRUE(fs::exists(root / (longest + ".damaged")));
    EXPECT_EQ(files.Read(longest, Complete), "c.end");
    EXPECT_EQ(files.ReadBackup(longest), "a.end");

    const LogCapture capture;
    // One byte more and the longest suffix would pass maxPartBytes, so the name is refused before
    // a file of that name appears.
    EXPECT_FALSE(files.Write(longest + "n", "x.end"));
    EXPECT_TRUE(capture.Contains(LogType::Error, "too long"));
    EXPECT_FALSE(fs::exists(root / (longest + "n")));
}

TEST_F(SafeFileTest, CopiesShareTheFolder) {
    // The copy is made before the write, so it has to find text that was not there when it was
    // made.
    const SafeFile copy = files;
    ASSERT_TRUE(files.Write("/shared.txt", "seen by both"));
    EXPECT_EQ(copy.Read("/shared.txt"), "seen by both");
    EXPECT_EQ(copy.Folder().Root(), root);
}

} // namespace
} // namespace engine
