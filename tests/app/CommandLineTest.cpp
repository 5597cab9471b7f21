// The game's options as parsed, the one-line usage error, counted nouns and the log file's bound.

#include "app/CommandLine.h"
#include "app/LogFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tessaryn {
namespace {

// Feeds argument lists straight to the parser and compares the options or the error text that come
// back, without starting the game. The help and error wording is checked as plain strings, and the
// log rotation on real files in a temporary folder. An empty error string means success
// throughout, so it is asserted before the options of a good line are read.
TEST(CommandLineTest, OptionsAreReadAndTheFirstBadOneIsNamedInOneLine) {
    const ParseResult good = ParseCommandLine(
        {"--headless", "--frames", "5", "--fast", "--screenshot", "shot.PNG", "--scene", "Demo", "--console", "help"});
    ASSERT_EQ(good.error, "");
    EXPECT_TRUE(good.options.headless);
    EXPECT_EQ(good.options.frames, 5);
    EXPECT_TRUE(good.options.fast);
    EXPECT_EQ(good.options.screenshot, "shot.PNG");
    EXPECT_EQ(good.options.scene, "Demo");
    EXPECT_EQ(good.options.console, "help");
    EXPECT_FALSE(ParseCommandLine({}).options.fast) << "real time unless asked";
    // --hash-every takes two values, the frame count and then the file, so --headless after them
    // must still be read as an option of its own.
    const ParseResult hashed =
        ParseCommandLine({"--hash-every", "60", "hashes.txt", "--headless", "--record-level", "level.txt"});
    ASSERT_EQ(hashed.error, "");
    EXPECT_EQ(hashed.options.levelRecord, "level.txt");
    EXPECT_EQ(hashed.options.hashEvery, 60);
    EXPECT_EQ(hashed.options.hashFile, "hashes.txt");
    EXPECT_TRUE(hashed.options.headless);

    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // A missing value and a bad one are worded differently, and only the bad one is quoted. A bare
    // 'png' fails because the dot is required, while 'shot.PNG' above passes, so case does not
    // matter. '--hash-every 60' has a good number but no file, so its message names both.
    const std::vector<Case> cases = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "-1"}, "--frames needs a number of frames, not '-1'"},
        {{"--seed", "x"}, "--seed needs a whole number, not 'x'"},
        {{"--screenshot", "x.jpg"}, "--screenshot writes PNG images: name a file ending in .png, not 'x.jpg'"},
        {{"--screenshot", "png"}, "--screenshot writes PNG images: name a file ending in .png, not 'png'"},
        {{"--hash-every", "0", "h.txt"}, "--hash-every needs a number of frames above 0, not '0'"},
        {{"--hash-every", "60"}, "--hash-every needs a number of frames and a file"},
        {{"--record-level"}, "--record-level needs a file"},
    };
    for (const Case& c : cases) {
        // Labels a failure with the option under test; front() needs each case to hold at least
        // one argument.
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
    }
}

TEST(CommandLineTest, AUsageErrorIsOneLineAndAPointerToHelpAndHelpTellsTheConsoleKeyAndFastRuns) {
    EXPECT_EQ(UsageError("tessaryn", "unknown option '-x'"),
              "tessaryn: unknown option '-x'\nRun 'tessaryn --help' for the options.\n");
    const std::string& usage = Usage();
    EXPECT_NE(usage.find("--fast"), std::string::npos);
    EXPECT_NE(usage.find("keeps real time"), std::string::npos);
    // Built from the key's own constant, so the help has to change along with the key.
    EXPECT_NE(usage.find(std::string("console opens with ") + kConsoleKeyText), std::string::npos);
    EXPECT_NE(usage.find("~/.local/share/tessaryn"), std::string::npos);
}

TEST(CommandLineTest, CountedNounsAreSingularForOneOnly) {
    EXPECT_EQ(Counted(1, "frame"), "1 frame");
    EXPECT_EQ(Counted(0, "frame"), "0 frames");
    EXPECT_EQ(Counted(600, "frame"), "600 frames");
}

TEST(LogFileTest, ALogAboveItsLimitIsMovedAsideReplacingTheOlderOne) {
    const engine::test::TempFolder folder("tess_logfile");
    const std::filesystem::path log = folder.Path() / "log.txt";
    EXPECT_TRUE(RotateLogFile(log, 10)) << "no log yet is nothing to do";

    // Ten bytes against a limit of 10: only a larger file is moved.
    folder.Write("log.txt", "0123456789");
    EXPECT_TRUE(RotateLogFile(log, 10));
    EXPECT_TRUE(std::filesystem::exists(log)) << "at the limit it stays";

    folder.Write("log.txt.1", "older");
    // Eleven bytes, one over the limit. The size of 11 checked below shows that the 5 bytes of
    // 'older' were replaced, since appending would give 16.
    folder.Write("log.txt", "0123456789A");
    EXPECT_TRUE(RotateLogFile(log, 10));
    // Rotation only moves the file; it leaves no new empty log behind.
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "log.txt.1"), 11u);
}

} // namespace
} // namespace tessaryn
