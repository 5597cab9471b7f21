// The shooting range through the executables: a headless scripted run's world-state hashes repeat exactly and
// change from the frame a changed input takes effect, scripted plays report their shots, kills, grenade and the
// player's health to the recorded level, the range drawn offscreen from the player's view shows sky, ground, the
// tower, the gun, the crosshair and the HUD where they stand and, from the firing line, two soldiers, and the
// navigation bake writes a mesh the game then loads.

#include "ExecutablesFixture.h"

#include "platform/render/material/Texture2D.h"
#include "platform/window/ImageFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tessaryn {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class RangeRunTest : public ExecutablesTest {
protected:
    /// What a headless run of the range under the fixture script `name` reported to the recorded level: each line's
    /// counter (a call's line as "call <name>") and its number.
    std::map<std::string, long> Recorded(const char* name) {
        const std::filesystem::path script = engine::test::SourceDir() / "tests/app/fixtures" / name;
        const std::filesystem::path file = output.Path() / "level.txt";
        const Ran ran = Game(
            {"--scene", "ShootingRange", "--seed", "1", "--script", script.string(), "--record-level", file.string()});
        EXPECT_EQ(ran.code, 0) << ran.out << ran.err;
        std::map<std::string, long> record;
        for (const std::string& line : Lines(ReadAll(file))) {
            std::istringstream in(line);
            std::string counter, word;
            in >> counter;
            if (counter == "call") in >> word, counter += " " + word;
            long value = 0;
            EXPECT_TRUE(in >> value) << line;
            record[counter] = value;
        }
        return record;
    }
    /// The hash lines of a headless 600-frame run of the range under `script`.
    std::vector<std::string> Hashes(const std::filesystem::path& script, const char* name) {
        const std::filesystem::path file = output.Path() / name;
        const Ran ran = Game({"--scene", "ShootingRange", "--seed", "1", "--script", script.string(), "--frames", "600",
                              "--hash-every", "60", file.string()});
        EXPECT_EQ(ran.code, 0) << ran.out << ran.err;
        return Lines(ReadAll(file));
    }
};

TEST_F(RangeRunTest, TheSameScriptAndSeedGiveTheSameHashesAndAChangedInputChangesThemFromThenOn) {
    const std::filesystem::path walk = engine::test::SourceDir() / "tests/app/fixtures/RangeWalkIn.script.json";
    // The same walk with a side step held from frame 200.
    const std::filesystem::path sidestep = output.Write("sidestep.json", R"({"events": [
        {"frame": 10, "type": "press", "control": "keyboard/W"},
        {"frame": 200, "type": "press", "control": "keyboard/D"},
        {"frame": 260, "type": "release", "control": "keyboard/D"}]})");
    const auto first = Hashes(walk, "first.txt");
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first[0].rfind("60 ", 0), 0u) << first[0];
    EXPECT_EQ(first[9].rfind("600 ", 0), 0u) << first[9];
    EXPECT_EQ(Hashes(walk, "second.txt"), first);
    EXPECT_NE(first[0], first[1]) << "the player walks: the state moves on";

    const auto changed = Hashes(sidestep, "changed.txt");
    ASSERT_EQ(changed.size(), 10u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(changed[i], first[i]) << "frame " << (i + 1) * 60 << " is before the change";
    for (int i = 3; i < 10; ++i)
        EXPECT_NE(changed[i], first[i]) << "frame " << (i + 1) * 60 << " is after it";

    EXPECT_EQ(Game({"--hash-every", "0", "x"}).code, 2);
    const Ran unwritable = Game({"--scene", "ShootingRange", "--frames", "1", "--hash-every", "1",
                                 (output.Path() / "no/such/folder/h.txt").string()});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.err.find("no/such/folder/h.txt cannot be written"), std::string::npos) << unwritable.err;
}

TEST_F(RangeRunTest, AScriptedPlayReportsItsShotsTheBulletsLeftAndThePlayersHealthToTheRecordedLevel) {
    std::map<std::string, long> record = Recorded("RangePlay.script.json");
    // The rifle fires a burst from a full magazine of 30; the HUD shows what is left of it.
    EXPECT_GT(record["shots"], 2);
    EXPECT_EQ(record["remainingBullets"], 30 - record["shots"]);
    EXPECT_EQ(record["call CountShots"], record["shots"]) << "one round at a time";
    EXPECT_GE(record["call ShowRemainingBullets"], 2);
    EXPECT_EQ(record["call SetPlayerHealth"], 1);
    ASSERT_EQ(record.count("playerHealth"), 1u) << "the player handed its health over";
    EXPECT_GT(record["playerHealth"], 0);
    EXPECT_LE(record["playerHealth"], 100);
    EXPECT_EQ(record["enemiesKilled"], 0);

    const Ran unwritable = Game({"--scene", "ShootingRange", "--frames", "1", "--record-level",
                                 (output.Path() / "no/such/folder/l.txt").string()});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.err.find("no/such/folder/l.txt could not be written"), std::string::npos) << unwritable.err;
}

TEST_F(RangeRunTest, AScriptedFightKillsThreeSoldiersWithTheRifleThrowsAGrenadeAndTakesFire) {
    // Over the grenade box to the firing line, a grenade thrown up the range, then the rifle turned right onto the
    // soldiers' patrol past the tower's east side: bursts from one magazine kill a knife soldier and then, aimed a
    // little left, two more soldiers. (The knife soldiers chase only a player they see: they keep to their patrol
    // while the player is out of sight, so a third one comes into the bursts; it was two while they switched
    // between patrol and chase every frame.)
    std::map<std::string, long> record = Recorded("RangeFight.script.json");
    EXPECT_EQ(record["enemiesKilled"], 3);
    EXPECT_EQ(record["call EnemyKilledCounter"], 3);
    EXPECT_EQ(record["call SpawnSingleEnemy"], 3) << "each kill asks the level for a replacement";
    EXPECT_EQ(record["grenadeKills"], 0) << "the rifle's kills, not the grenade's";
    EXPECT_EQ(record["call ShowGrenadeCounter"], 1) << "one grenade thrown";
    EXPECT_EQ(record["call SetGrenadeStock"], 1);
    EXPECT_GT(record["shots"], 10);
    EXPECT_EQ(record["remainingBullets"], 30 - record["shots"]) << "all from the first magazine";
    // A soldier left on the range then sees the player and fires (a recruit: most of its rounds miss): each round
    // that strikes takes the enemy round's 5 and shows where it came from; three strike.
    ASSERT_EQ(record.count("playerHealth"), 1u);
    EXPECT_GT(record["call ShowIndicator"], 0);
    EXPECT_EQ(record["playerHealth"], 100 - 5 * record["call ShowIndicator"]);
    EXPECT_EQ(record["playerHealth"], 85);
}

TEST_F(RangeRunTest, TheRangeSeenFromThePlayersStartShowsTheWorldTheGunTheCrosshairAndTheHud) {
    const std::filesystem::path shot = output.Path() / "range.png";
    const Ran ran = Run(TESS_GAME_EXE,
                        {"--data-dir", data.Path().string(), "--scene", "ShootingRange", "--seed", "1", "--frames",
                         "20", "--screenshot", shot.string()},
                        // The software GL driver keeps allocations past exit that are not the game's to free.
                        "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(ran.code, 0) << ran.out << ran.err;
    const Screenshot picture(shot);
    ASSERT_NE(picture.image, nullptr);
    const int width = picture.width, height = picture.height;
    const auto& pixels = picture.image->GetPixels32();
    // Where the world stands from the start: the sky above the hills, the gate's
    // timber beam across the path, the grey tower at the end of it, grass beside the path and the path's dirt.
    const Screenshot::Region regions[] = {
        {"sky", 0.05f, 0.8f, 0.6f, 0.97f, [](long r, long g, long b) { return b > r + 50 && b > g + 30; }},
        {"gate beam", 0.42f, 0.635f, 0.58f, 0.66f, [](long r, long g, long b) { return r > g + 20 && g > b + 20; }},
        {"tower", 0.481f, 0.48f, 0.494f, 0.53f,
         [](long r, long g, long b) {
             return std::max({r, g, b}) - std::min({r, g, b}) < 20 && r + g + b > 200;
         }},
        {"grass", 0.0f, 0.15f, 0.04f, 0.4f, [](long r, long g, long b) { return g > r + 25 && g > b + 40; }},
        {"path", 0.3f, 0.0f, 0.45f, 0.08f, [](long r, long g, long b) { return r > g + 20 && g > b + 20 && r > 110; }},
        // The rifle in hand, drawn by the weapon camera at the bottom right.
        {"gun", 0.73f, 0.01f, 0.78f, 0.06f,
         [](long r, long g, long b) {
             return std::max({r, g, b}) - std::min({r, g, b}) < 20 && r + g + b < 250;
         }},
        // The HUD's dark panels at the top left, below the statistics overlay's counters: health, then the rifle's
        // ammunition.
        {"health panel", 0.1f, 0.875f, 0.14f, 0.92f, [](long r, long g, long b) { return b > r && r + g + b < 250; }},
        {"ammunition panel", 0.16f, 0.845f, 0.2f, 0.88f,
         [](long r, long g, long b) { return b > r && r + g + b < 250; }},
        // Its magazine bar, full at the start: yellow up to its right end.
        {"magazine bar", 0.2f, 0.89f, 0.224f, 0.905f,
         [](long r, long g, long b) { return r > 200 && g > 160 && b < 130; }},
    };
    picture.ExpectRegions(regions);
    // Thin bright marks, judged by their brightest pixel: the crosshair's white arms over the grey tower at the
    // centre, the red health figure on its panel.
    const auto brightest = [&](float x0, float y0, float x1, float y1, auto score) {
        int best = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x)
                best = std::max(best, score(pixels[static_cast<std::size_t>(y) * width + x]));
        return best;
    };
    const auto white = [](const engine::Color32& c) { return static_cast<int>(std::min({c.r, c.g, c.b})); };
    const auto red = [](const engine::Color32& c) { return static_cast<int>(c.r) - static_cast<int>(c.g); };
    EXPECT_GT(brightest(0.49f, 0.45f, 0.51f, 0.55f, white), 230) << "crosshair";
    EXPECT_GT(brightest(0.02f, 0.88f, 0.06f, 0.92f, red), 120) << "health figure";
}

TEST_F(RangeRunTest, FromTheFiringLineTurnedOntoThePatrolTwoSoldiersStandWhereTheirRegionIs) {
    // The fight script up to the frame before its first shot: the player at the firing line turned 18 degrees right,
    // where the soldiers' patrol comes round the tower's east side about 24 metres away, just left of the crosshair.
    const std::filesystem::path shot = output.Path() / "enemies.png";
    const std::filesystem::path script = engine::test::SourceDir() / "tests/app/fixtures/RangeFight.script.json";
    const Ran ran = Run(TESS_GAME_EXE,
                        {"--data-dir", data.Path().string(), "--scene", "ShootingRange", "--seed", "1", "--script",
                         script.string(), "--frames", "320", "--screenshot", shot.string()},
                        "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(ran.code, 0) << ran.out << ran.err;
    const auto image = engine::ImageFiles::MakeLoader("")(shot.string());
    ASSERT_NE(image, nullptr);
    const int width = image->GetWidth(), height = image->GetHeight();
    const auto pixels = image->GetPixels32();
    // Pixels of a box (fractions of the frame from its bottom-left corner) that pass `looks`.
    const auto count = [&](float x0, float y0, float x1, float y1, auto looks) {
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x)
                n += looks(pixels[static_cast<std::size_t>(y) * width + x]) ? 1 : 0;
        return n;
    };
    // The soldiers' faces (skin) and olive uniforms against the earth wall of the backstop behind them.
    const auto skin = [](const engine::Color32& c) { return c.r > 150 && c.r > c.g + 30 && c.g > c.b + 15; };
    const auto olive = [](const engine::Color32& c) {
        return c.g > c.r && c.g < c.r + 25 && c.g > c.b + 25 && c.g < 110;
    };
    EXPECT_GE(count(0.45f, 0.49f, 0.47f, 0.515f, skin), 8) << "heads";
    EXPECT_GE(count(0.45f, 0.47f, 0.47f, 0.51f, olive), 8) << "uniforms";
    // Beside them, the same band of the backstop holds neither.
    EXPECT_EQ(count(0.41f, 0.47f, 0.43f, 0.515f, skin) + count(0.41f, 0.47f, 0.43f, 0.515f, olive), 0);
}

TEST_F(RangeRunTest, TheBakeCommandWritesTheMeshesAScenesSourcesNameAndTheGameLoadsThemFromItsAssets) {
    const TempFolder assets("tess_app_bake");
    assets.Write("layers.json", R"({"layers": [{"number": 0, "name": "Default"}]})");
    assets.Write("build.json", R"({"scenes": ["Yard"]})");
    assets.Write("scenes/Yard.scene.json", R"({"objects": [
        {"id": 1, "name": "Ground", "transform": {"position": [0, -0.5, 0], "scale": [20, 1, 20]},
         "components": [{"type": "BoxCollider", "id": 2}, {"type": "NavigationStatic", "id": 3}]},
        {"id": 4, "name": "Navigation",
         "components": [{"type": "NavMeshSource", "id": 5, "fields": {"bakedFile": "navigation/Yard.navmesh"}}]}]})");
    assets.Write("scenes/Bare.scene.json", R"({"objects": [{"id": 1, "name": "Nothing"}]})");
    assets.Write("scenes/Broken.scene.json", R"({"objects": [{"id": 1, "name": "Ground",
        "components": [{"type": "BoxCollider", "id": 2, "fields": {"size": "large"}}, {"type": "NavigationStatic"}]},
        {"id": 4, "components": [{"type": "NavMeshSource", "id": 5, "fields": {"bakedFile": "navigation/B.navmesh"}}]}]})");
    const std::string folder = assets.Path().string();

    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    const Case refused[] = {
        {{"--bake-navmesh", folder}, 2, "--bake-navmesh needs an assets folder and at least one scene name"},
        {{"--bake-navmesh", folder, "Nowhere"}, 1, "there is no scene file"},
        {{"--bake-navmesh", folder, "Bare"}, 1, "the scene 'Bare' has no NavMeshSource that names a bakedFile"},
        {{"--bake-navmesh", folder, "Broken"},
         1,
         "the scene 'Broken' loaded with 1 error(s) (above): nothing is baked"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.args.back());
        const Ran ran = Run(TESS_VALIDATE_EXE, c.args);
        EXPECT_EQ(ran.code, c.code);
        EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
    }
    EXPECT_FALSE(std::filesystem::exists(assets.Path() / "navigation"));
    std::filesystem::remove(assets.Path() / "scenes/Broken.scene.json"); // the folder is validated below

    // A missing baked file is baked, not read, and the game finds it under its assets folder, not where it runs.
    const Ran baked = Run(TESS_VALIDATE_EXE, {"--bake-navmesh", folder, "Yard"});
    ASSERT_EQ(baked.code, 0) << baked.err;
    EXPECT_EQ(baked.out.rfind("baked " + folder + "/navigation/Yard.navmesh: 1 tiles, ", 0), 0u) << baked.out;
    EXPECT_EQ(baked.err, "");
    const Ran played = Game({"--assets", folder, "--frames", "2"});
    EXPECT_EQ(played.code, 0) << played.err;
    EXPECT_EQ(played.err.find("navigation"), std::string::npos) << played.err;

    EXPECT_EQ(Run(TESS_VALIDATE_EXE, {folder}).code, 0) << "the baked file is checked and found sound";

    std::filesystem::resize_file(assets.Path() / "navigation/Yard.navmesh", 100);
    const Ran damaged = Game({"--assets", folder, "--frames", "2"});
    EXPECT_NE(damaged.err.find(folder + "/navigation/Yard.navmesh: baked navigation mesh: "), std::string::npos)
        << damaged.err;
    const Ran checked = Run(TESS_VALIDATE_EXE, {folder});
    EXPECT_EQ(checked.code, 1);
    EXPECT_NE(checked.out.find("navigation/Yard.navmesh: baked navigation mesh: "), std::string::npos) << checked.out;
}

} // namespace
} // namespace tessaryn
