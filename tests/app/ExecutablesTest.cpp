// The built programs run as a user runs them, without a display: exit codes, the messages of a run that could not
// do what it was asked, and what a run leaves in its data folder.

#include "ExecutablesFixture.h"

#include "platform/render/material/Texture2D.h"
#include "platform/window/ImageFiles.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tessaryn {
namespace {

TEST_F(ExecutablesTest, BadOptionsGiveOneLineAndAPointerToHelp) {
    const Ran bad = Run(TESS_GAME_EXE, {"--frobnicate"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err, "tessaryn: unknown option '--frobnicate'\nRun 'tessaryn --help' for the options.\n");
    EXPECT_EQ(Run(TESS_GAME_EXE, {"--screenshot", "x.jpg"}).code, 2);

    const Ran help = Run(TESS_GAME_EXE, {"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--fast"), std::string::npos);
    EXPECT_NE(help.out.find("developer console opens with `"), std::string::npos);

    const Ran validateHelp = Run(TESS_VALIDATE_EXE, {"--help"});
    EXPECT_EQ(validateHelp.code, 0);
    EXPECT_EQ(validateHelp.out.rfind("usage: tessaryn-validate ASSETS_DIR\n", 0), 0u) << validateHelp.out;
    EXPECT_EQ(validateHelp.err, "");
    const Ran validateBad = Run(TESS_VALIDATE_EXE, {"--frobnicate"});
    EXPECT_EQ(validateBad.code, 2);
    EXPECT_EQ(validateBad.err, "tessaryn-validate: unknown option '--frobnicate'\n"
                               "Run 'tessaryn-validate --help' for the usage.\n");
    EXPECT_EQ(Run(TESS_VALIDATE_EXE, {}).code, 2);
}

TEST_F(ExecutablesTest, ARunThatDidWhatItWasAskedSaysSoAndExitsZero) {
    const Ran one = Game({"--frames", "1"});
    EXPECT_EQ(one.code, 0) << one.err;
    EXPECT_NE(one.out.find("tessaryn: stopped after 1 frame in scene 'Boot'"), std::string::npos) << one.out;
    const Ran demo = Game({"--scene", "Demo", "--console", "print hi; help time"});
    EXPECT_EQ(demo.code, 0) << demo.out << demo.err;
    EXPECT_NE(demo.out.find("\nhi\n"), std::string::npos) << demo.out;
    // What the console's start logs (a stand-in for a missing font) is printed once, with the console's log.
    const std::string all = demo.out + demo.err;
    const std::size_t notice = all.find("no font called 'Courier New'");
    if (notice != std::string::npos) {
        EXPECT_EQ(all.find("no font called 'Courier New'", notice + 1), std::string::npos) << all;
    }
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "log.txt"));
}

TEST_F(ExecutablesTest, EveryRunThatCouldNotDoWhatItWasAskedExitsNonZeroWithOneClearMessage) {
    const Ran console = Game({"--console", "nosuch", "--frames", "5"});
    EXPECT_EQ(console.code, 1);
    EXPECT_NE(console.out.find("[Error] Command NOSUCH could not be found\n"), std::string::npos) << console.out;
    EXPECT_EQ(Game({"--console", "nosuch"}).code, 1);

    const Ran scene = Game({"--scene", "demo"});
    EXPECT_EQ(scene.code, 1);
    // One line, naming the scenes there are (the list grows with the game).
    EXPECT_EQ(scene.err.rfind("tessaryn: there is no scene named 'demo' (names are case-sensitive); the scenes are: "
                              "Boot, ",
                              0),
              0u)
        << scene.err;
    EXPECT_NE(scene.err.find(", Demo"), std::string::npos) << scene.err;
    EXPECT_EQ(std::count(scene.err.begin(), scene.err.end(), '\n'), 1) << scene.err;

    const Ran folder = Game({"--script", output.Path().string()});
    EXPECT_EQ(folder.code, 1);
    EXPECT_NE(folder.err.find(output.Path().string() + ": is a directory, not a file"), std::string::npos)
        << folder.err;

    const std::filesystem::path script = output.Write("jump.json", R"({"events": [
        {"frame": 2, "type": "press", "action": "Player/Jump"},
        {"frame": 2, "type": "press", "action": "Player/Fly"}]})");
    const Ran unknownAction = Game({"--script", script.string(), "--frames", "4"});
    EXPECT_EQ(unknownAction.code, 1);
    EXPECT_NE(unknownAction.err.find("no loaded action asset has an action 'Player/Fly'"), std::string::npos)
        << unknownAction.err;
    EXPECT_EQ(unknownAction.err.find("'Player/Jump'"), std::string::npos) << "the shipped actions are loaded";
    EXPECT_NE(unknownAction.err.find("tessaryn: 1 event of the script could not be played"), std::string::npos);

    // The preferences cannot be saved where a folder stands in their file's place.
    const TempFolder blocked("tess_app_blocked");
    std::filesystem::create_directories(blocked.Path() / "prefs.json");
    const Ran unsaved = Run(TESS_GAME_EXE, {"--headless", "--data-dir", blocked.Path().string(), "--frames", "1"});
    EXPECT_EQ(unsaved.code, 1) << unsaved.err;
    EXPECT_NE(unsaved.err.find("prefs.json"), std::string::npos) << unsaved.err;
}

TEST_F(ExecutablesTest, AHeadlessRunWithoutAFrameCountKeepsRealTimeUnlessAskedToRunFast) {
    // Stopped after five seconds: at the fixed 1/60 s frame time that is at most 300 frames; spinning makes
    // thousands. (Start-up takes seconds of that on a loaded machine in a sanitizer build.) An empty scene, so that
    // only the pacing is measured (the shipped boot scene goes on to load the menu, which takes much of two seconds in
    // a sanitizer build).
    const std::filesystem::path assets = output.Path() / "assets";
    output.Write("assets/build.json", R"({"scenes": ["Empty"]})");
    output.Write("assets/scenes/Empty.scene.json", R"({"objects": []})");
    std::filesystem::copy_file(engine::test::SourceDir() / "assets" / "layers.json", assets / "layers.json");
    const auto framesInFiveSeconds = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--assets", assets.string()});
        const Ran ran = Game(std::move(args), "timeout -s TERM 5");
        std::smatch match;
        const bool found = std::regex_search(ran.out, match, std::regex(R"(stopped after (\d+) frame)"));
        EXPECT_TRUE(found) << ran.out << ran.err;
        EXPECT_NE(ran.out.find("it was interrupted"), std::string::npos);
        return found ? std::stoll(match[1]) : -1;
    };
    const long long paced = framesInFiveSeconds({});
    EXPECT_GT(paced, 0);
    EXPECT_LE(paced, 305);
    EXPECT_GT(framesInFiveSeconds({"--fast"}), 600);
}

TEST_F(ExecutablesTest, InAWindowTheConsoleKeyOpensTheConsoleAndThePlayersActionsAreThereToSwitchOff) {
    // A plain windowed run (no --console): the backquote pressed at frame 3; by frame 60 the console has slid down.
    const std::filesystem::path script = output.Write("open.json", R"({"events": [
        {"frame": 3, "type": "press", "control": "keyboard/backquote"},
        {"frame": 4, "type": "release", "control": "keyboard/backquote"}]})");
    const std::filesystem::path shot = output.Path() / "shot.png";
    const Ran ran = Run(TESS_GAME_EXE,
                        {"--data-dir", data.Path().string(), "--scene", "Demo", "--seed", "1", "--script",
                         script.string(), "--frames", "60", "--screenshot", shot.string()},
                        // The software GL driver keeps allocations past exit that are not the game's to free: a
                        // sanitizer build's leak check at exit would fail this run for them.
                        "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(ran.code, 0) << ran.out << ran.err;
    const std::string log = ReadAll(data.Path() / "log.txt");
    EXPECT_EQ(log.find("cannot be switched"), std::string::npos) << log;
    EXPECT_EQ(log.find("InputReceiver"), std::string::npos) << log;
    const auto image = engine::ImageFiles::MakeLoader("")(shot.string());
    ASSERT_NE(image, nullptr);
    // The console's black background covers the top of the frame, where the demo scene shows its sky.
    const int width = image->GetWidth(), height = image->GetHeight();
    const engine::Color32 top =
        image->GetPixels32()[static_cast<std::size_t>(height - 10) * static_cast<std::size_t>(width) + width / 2];
    EXPECT_LT(top.r + top.g + top.b, 30) << int(top.r) << " " << int(top.g) << " " << int(top.b);
}

TEST_F(ExecutablesTest, TheLogFileIsMovedAsideOnceItHasGrownPastItsLimit) {
    std::filesystem::create_directories(data.Path());
    {
        std::ofstream big(data.Path() / "log.txt", std::ios::binary);
        big << std::string(2 * 1024 * 1024, 'x');
    }
    EXPECT_EQ(Game({"--frames", "1"}).code, 0);
    EXPECT_EQ(std::filesystem::file_size(data.Path() / "log.txt.1"), 2u * 1024 * 1024);
    EXPECT_LT(std::filesystem::file_size(data.Path() / "log.txt"), 64u * 1024);
}

} // namespace
} // namespace tessaryn
