// The game from its first scene through the executable, played by an input script's clicks alone: PLAY on the menu,
// then START on the level's briefing, headless and in a window drawn offscreen, where the last frame shows the level
// in play. A bad click in a script stops the run before it starts, naming the file and the field.

#include "ExecutablesFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tessaryn {
namespace {

/// Clicks PLAY at frame 30, once the menu is up, and START at frame 90, once the briefing is.
const std::filesystem::path kScript = engine::test::SourceDir() / "tests/app/fixtures/MenuToLevel.script.json";

bool Says(const Ran& ran, const std::string& text) {
    return ran.out.find(text) != std::string::npos;
}

TEST_F(ExecutablesTest, HeadlessAScriptedClickOnPlayTakesTheMenuIntoTheLevel) {
    const Ran clicked = Game({"--seed", "1", "--script", kScript.string(), "--frames", "150"});
    EXPECT_EQ(clicked.code, 0) << clicked.out << clicked.err;
    EXPECT_TRUE(Says(clicked, "stopped after 150 frames in scene 'Gameplay'")) << clicked.out << clicked.err;
    // Without the clicks the menu waits.
    const Ran idle = Game({"--seed", "1", "--frames", "150"});
    EXPECT_TRUE(Says(idle, "stopped after 150 frames in scene 'Menu'")) << idle.out << idle.err;

    const std::filesystem::path bad = output.Path() / "bad.script.json";
    std::ofstream(bad) << R"({"events": [{"frame": 30, "type": "click", "normalizedPosition": [0.5, 47]}]})";
    const Ran wrong = Game({"--script", bad.string(), "--frames", "150"});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_NE(wrong.err.find(bad.string() + ": events[0].normalizedPosition: fractions of the screen lie in 0..1"),
              std::string::npos)
        << wrong.err;
}

TEST_F(ExecutablesTest, InAWindowScriptedClicksOnPlayAndStartPutTheLevelInPlay) {
    const std::filesystem::path shot = output.Path() / "level.png";
    const Ran ran = Run(TESS_GAME_EXE,
                        {"--data-dir", data.Path().string(), "--seed", "1", "--script", kScript.string(), "--frames",
                         "340", "--screenshot", shot.string()},
                        // The software GL driver keeps allocations past exit that are not the game's to free.
                        "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(ran.code, 0) << ran.out << ran.err;
    EXPECT_TRUE(Says(ran, "stopped after 340 frames in scene 'Gameplay'")) << ran.out;
    const Screenshot picture(shot);
    ASSERT_NE(picture.image, nullptr);
    // The briefing (white text and a blue START button on black) is gone: the world and the level's HUD show.
    const Screenshot::Region regions[] = {
        {"sky where the briefing's title was", 0.35f, 0.85f, 0.65f, 0.9f,
         [](long r, long g, long b) { return b > r + 50 && b > g + 30; }},
        {"grass where START was", 0.45f, 0.13f, 0.55f, 0.2f,
         [](long r, long g, long b) { return g > r + 25 && g > b + 40; }},
        {"pause button", 0.915f, 0.81f, 0.925f, 0.86f, [](long r, long, long b) { return b > r + 80; }},
        {"health bar", 0.1f, 0.045f, 0.23f, 0.055f, [](long r, long g, long b) { return r + g + b > 700; }},
    };
    picture.ExpectRegions(regions);
}

} // namespace
} // namespace tessaryn
