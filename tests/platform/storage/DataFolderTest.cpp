/*
 * Checks how a data folder chooses its root, turns names given by the game into paths below that
 * root, and refuses names that would lead out of it. Resolve and CreateFolder return a path, or
 * nothing together with a logged error, which the tests read through LogCapture. The fixture
 * starts with a root that does not exist, inside a fresh temp folder. Tests that need files or
 * links under the root therefore create it themselves or call the folder first.
 */
#include "platform/storage/DataFolder.h"

#include "platform/log/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    // Refused names log errors by design; the tests read them from a LogCapture, so they need not
    // clutter the test output.
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    // The order of these three members matters: root is built from temp and folder from root. They
    // are destroyed in reverse, so the temp folder goes last.
    test::TempFolder temp{"tess_storage"};
    fs::path root = temp.Path() / "data";
    DataFolder folder{root};
};

// Both values are passed as arguments, so the test does not have to change the environment of the
// process. An empty XDG_DATA_HOME counts the same as an unset one.
TEST(DataFolderDefaults, RootFollowsTheEnvironment) {
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/xdg", "/home/ann", "/xdg/tessaryn"},
        {"/xdg/", "/home/ann", "/xdg/tessaryn"},
        {nullptr, "/home/ann", "/home/ann/.local/share/tessaryn"},
        {"", "/home/ann", "/home/ann/.local/share/tessaryn"},
        // A relative XDG_DATA_HOME is not meaningful and is ignored.
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/tessaryn"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataFolder::DefaultRoot(c.xdg, c.home).lexically_normal(), fs::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
    // Without HOME the account's home folder is used; either way the folder ends in "tessaryn".
    EXPECT_EQ(DataFolder::DefaultRoot(nullptr, nullptr).filename().string().find("tessaryn"), 0u);
}

TEST(DataFolderDefaults, CurrentIsWhatStartUpSet) {
    const test::TempFolder temp{"tess_storage"};
    DataFolder::SetCurrent(DataFolder(temp.Path() / "explicit"));
    EXPECT_EQ(DataFolder::Current().Root(), temp.Path() / "explicit");
}

// Leading and doubled slashes and "." parts drop out, and a backslash separates parts like a
// slash. A ".." part is refused even where the path would stay inside, as in "a/../b", while "..."
// and "..hidden" are ordinary names.
TEST_F(DataFolderTest, ResolveKeepsGameNamesInsideTheFolder) {
    const struct {
        const char* name;
        const char* inside; // relative to the root; nullptr = rejected
    } cases[] = {
        {"/Currency.dat", "Currency.dat"},
        {"PlayerProfile.txt", "PlayerProfile.txt"},
        {"/SavePlayerData/PlayerProfile.txt", "SavePlayerData/PlayerProfile.txt"},
        {"/SavePlayerData/", "SavePlayerData"},
        {"SavePlayerData\\Slot1.txt", "SavePlayerData/Slot1.txt"},
        {"//double//slash.txt", "double/slash.txt"},
        {"./here/./file.txt", "here/file.txt"},
        {"/tmp/escape.txt", "tmp/escape.txt"},
        {"/etc/passwd", "etc/passwd"},
        {"...", "..."},
        {"..hidden", "..hidden"},
        {"/", ""},
        {"", nullptr},
        {"..", nullptr},
        {"../x", nullptr},
        {"/../../etc/passwd", nullptr},
        {"a/../../b", nullptr},
        {"a/../b", nullptr},
        {"a/..", nullptr},
        {"..\\x", nullptr},
        {"Save/..\\..\\x", nullptr},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so that the messages and the count of zero below belong to this
        // name alone.
        const LogCapture capture;
        const auto resolved = folder.Resolve(c.name);
        if (c.inside == nullptr) {
            EXPECT_FALSE(resolved.has_value()) << "\"" << c.name << "\" -> " << resolved.value_or("");
            EXPECT_TRUE(capture.Contains(LogType::Error, std::string("\"") + c.name + "\"")) << c.name;
        } else {
            ASSERT_TRUE(resolved.has_value()) << c.name;
            // An empty expected text stands for the root itself. Appending "" to a path adds a
            // trailing separator, which would make it compare unequal to the root.
            EXPECT_EQ(resolved->lexically_normal(), c.inside[0] ? (root / c.inside).lexically_normal() : root)
                << c.name;
            EXPECT_EQ(capture.Count(), 0u) << c.name;
        }
    }
}

TEST_F(DataFolderTest, ResolveRejectsNulBytes) {
    const LogCapture capture;
    // The length keeps the NUL inside the string: 4 bytes of "save", the NUL and 4 bytes of ".txt"
    // make 9. Without it the name would end at "save".
    EXPECT_FALSE(folder.Resolve(std::string("save\0.txt", 9)).has_value());
    // The message shows the NUL as the visible text \x00, so the rest of the name is not lost from
    // the log.
    EXPECT_TRUE(capture.Contains(LogType::Error, "save\\x00.txt"));
}

TEST_F(DataFolderTest, OverlongNamesAreRefusedAsTooLong) {
    const std::string part255(DataFolder::maxPartBytes, 'a');
    std::string deep; // a path that passes the system's limit in parts that each fit
    // Each turn adds 201 bytes, so the loop ends after 21 turns with 4221 bytes.
    while (deep.size() < 4200)
        deep += "/" + std::string(200, 'd');
    const struct {
        std::string name;
        // Room to keep free in the last part for a suffix. With 8 bytes reserved, a name of
        // maxPartBytes - 8 just fits, and one byte more is refused.
        std::size_t suffixBytes;
        bool accepted;
    } cases[] = {
        {"/" + part255, 0, true},
        {"/" + part255 + "/file.txt", 8, true}, // the suffix room is for the file, not its folders
        {"/" + part255 + "a", 0, false},
        {"/" + part255 + "a/file.txt", 0, false},
        {"/" + std::string(DataFolder::maxPartBytes - 8, 'f'), 8, true},
        {"/" + std::string(DataFolder::maxPartBytes - 7, 'f'), 8, false},
        {deep, 0, false},
    };
    for (const auto& c : cases) {
        const LogCapture capture;
        const auto resolved = folder.Resolve(c.name, c.suffixBytes);
        EXPECT_EQ(resolved.has_value(), c.accepted) << c.name.size() << " bytes, room for " << c.suffixBytes;
        if (!c.accepted) {
            EXPECT_TRUE(capture.Contains(LogType::Error, "the name is too long")) << c.name.size() << " bytes";
        }
    }
}

TEST_F(DataFolderTest, TheFolderIsCreatedOnFirstUse) {
    EXPECT_FALSE(fs::exists(root));
    // Resolving a name makes the root folder but not the file, which is left to whoever writes it.
    ASSERT_TRUE(folder.Resolve("/Currency.dat").has_value());
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_FALSE(fs::exists(root / "Currency.dat"));
}

TEST_F(DataFolderTest, ARelativeRootIsFixedAtConstruction) {
    // The current folder belongs to the whole process, so it is put back before the check. That
    // also shows the root was made absolute in the constructor and does not follow later changes.
    const fs::path before = fs::current_path();
    fs::current_path(temp.Path());
    const DataFolder relative("rel");
    fs::current_path(before);
    EXPECT_EQ(relative.Root(), temp.Path() / "rel");
}

TEST_F(DataFolderTest, SymbolicLinksLeadingOutsideAreRejected) {
    // Creating this folder also creates the root, which has to be there before links can be placed
    // in it.
    fs::create_directories(root / "inside");
    fs::create_directories(temp.Path() / "outside");
    fs::create_directory_symlink(temp.Path() / "outside", root / "out");
    fs::create_directory_symlink(root / "inside", root / "alias");
    // The target is never created, so the link dangles. It must be refused all the same, since
    // writing through it would create a file outside the root.
    fs::create_symlink(temp.Path() / "outside" / "target.txt", root / "file-link.txt");

    const LogCapture capture;
    EXPECT_FALSE(folder.Resolve("/out/stolen.txt").has_value());
    EXPECT_FALSE(folder.Resolve("file-link.txt").has_value());
    EXPECT_TRUE(capture.Contains(LogType::Error, "/out/stolen.txt"));
    // Links that stay inside are fine, even before their target exists.
    EXPECT_EQ(folder.Resolve("/alias/ok.txt"), root / "alias" / "ok.txt");
    fs::create_symlink("inside/later.txt", root / "later-link.txt");
    EXPECT_EQ(folder.Resolve("later-link.txt"), root / "later-link.txt");
    // A chain of dangling links is followed to its end; a loop is refused.
    fs::create_symlink(root / "hop2", root / "hop1");
    // The first hop ends inside the root and only the second leaves it, so checking a single link
    // would let hop1 through.
    fs::create_symlink(temp.Path() / "outside" / "far.txt", root / "hop2");
    EXPECT_FALSE(folder.Resolve("hop1").has_value());
    // Each link points to the other, so there is no final target to compare with the root.
    fs::create_symlink(root / "loopB", root / "loopA");
    fs::create_symlink(root / "loopA", root / "loopB");
    EXPECT_FALSE(folder.Resolve("loopA").has_value());
}

// Files under this root really lie in "real", so a check against the unresolved root would take
// them for outside. The result keeps the path through the link, as the caller gave it.
TEST_F(DataFolderTest, ARootThatIsItselfALinkStillWorks) {
    fs::create_directories(temp.Path() / "real");
    fs::create_directory_symlink(temp.Path() / "real", temp.Path() / "linked");
    const DataFolder linked(temp.Path() / "linked");
    EXPECT_EQ(linked.Resolve("/Currency.dat"), temp.Path() / "linked" / "Currency.dat");
}

TEST_F(DataFolderTest, CreateFolderMakesNestedFolders) {
    // Neither folder exists yet, nor does the root; one call makes them all, and the trailing
    // slash adds no further part.
    const auto made = folder.CreateFolder("/SavePlayerData/Slots/");
    ASSERT_TRUE(made.has_value());
    EXPECT_TRUE(fs::is_directory(root / "SavePlayerData" / "Slots"));

    const LogCapture capture;
    EXPECT_FALSE(folder.CreateFolder("../Outside/").has_value());
    // The refusal has to come before anything is created, so no folder may be left beside the
    // root.
    EXPECT_FALSE(fs::exists(temp.Path() / "Outside"));
    { std::ofstream(root / "taken") << "x"; }
    // A plain file already has this name, so no folder can be made there and the call returns
    // nothing.
    EXPECT_FALSE(folder.CreateFolder("/taken/").has_value());
    EXPECT_TRUE(capture.Contains(LogType::Error, "taken"));
}

TEST_F(DataFolderTest, ARootBlockedByAFileIsReported) {
    { std::ofstream(root) << "not a folder"; }
    const LogCapture capture;
    EXPECT_FALSE(folder.Resolve("/Currency.dat").has_value());
    // The file stands where the root folder should be, so the message has to name the root and not
    // just the requested file.
    EXPECT_TRUE(capture.Contains(LogType::Error, root.string()));
}

} // namespace
} // namespace engine
