// Checking a whole assets folder: every error once, unknown kinds skipped, validators added by suffix.

#include "SerializationFixture.h"

#include "platform/serialization/FileValidators.h"

#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine::test {

namespace {
// Splits at newlines and drops them. A newline at the very end adds no empty entry, so "a\nb\n"
// gives two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}
} // namespace

TEST_F(SerializationTest, ValidatingAFolderPrintsEveryErrorOnce) {
    Write("build.json", R"({"scenes": ["Boot", "Missing"]})");
    // The scene refers to the asset whose price is wrong, so that asset's error could turn up both
    // for its own file and through the scene. The expected text has it once, under the asset's
    // file.
    Write("scenes/Boot.scene.json", HostScene(R"({"item": {"$asset": "item.bad"}, "speed": "fast"})"));
    Write("data/bad.asset.json", R"({"type": "ItemAsset", "assetId": "item.bad", "fields": {"price": "x"}})");
    Write("prefabs/ok.prefab.json", R"({"assetId": "ok", "root": {"name": "Ok"}})");
    Write("notes.txt", "designer notes");
    std::ostringstream out;
    const auto summary = FileValidators::ValidateFolder(Dir(), out);
    const std::string boot = FileName("scenes/Boot.scene.json");
    const std::string bad = FileName("data/bad.asset.json");
    // Comparing the whole output also fixes its order: build.json, data, notes.txt, scenes. The
    // valid prefab lies between the last two and prints nothing.
    EXPECT_EQ(Lines(out.str()), (std::vector<std::string>{
                                    FileName("build.json") + ": /scenes/1: scene 'Missing' has no file " +
                                        FileName("scenes/Missing.scene.json"),
                                    bad + ": /fields/price: expected an integer, got \"x\"",
                                    "note: " + FileName("notes.txt") + ": skipped (no validator for this kind of file)",
                                    boot + ": /objects/0/components/0/fields/speed: expected a number, got \"fast\"",
                                    "4 files checked, 1 skipped, 3 errors",
                                }));
    // The four are build.json, the scene, the asset and the prefab; notes.txt counts only as
    // skipped. The three errors are the missing scene, the price and the speed.
    EXPECT_EQ(summary.checked, 4u);
    EXPECT_EQ(summary.skipped, 1u);
    EXPECT_EQ(summary.errors, 3u);
    // Validating builds scenes as templates: nothing of them is left, and no game code ran.
    EXPECT_EQ(engine.GameObjectCount(), 1u); // the prefab's template
}

TEST_F(SerializationTest, ValidatorsAreChosenByTheLongestMatchingSuffix) {
    int calls = 0;
    // The lambda holds a reference to the local counter, so it must not be called once this test
    // has returned.
    FileValidators::Register(".inputactions.json",
                             [&](const std::filesystem::path&, const std::string& file, ValidationContext&) {
                                 ++calls;
                                 LoadReport r;
                                 r.Add(file, "/maps/0", "no actions");
                                 return r;
                             });
    EXPECT_NE(FileValidators::Find("Player.inputactions.json"), nullptr);
    EXPECT_NE(FileValidators::Find("build.json"), nullptr);
    EXPECT_EQ(FileValidators::Find("rebuild.json"), nullptr); // a name without a leading "." matches only itself
    // The suffix alone is not a match: a scene file needs a name in front of it.
    EXPECT_EQ(FileValidators::Find(".scene.json"), nullptr);
    EXPECT_EQ(FileValidators::Find("readme.md"), nullptr);

    Write("input/Player.inputactions.json", "{}");
    std::ostringstream out;
    const auto summary = FileValidators::ValidateFolder(Dir(), out);
    // The folder holds one file, and the validator reports one error whatever the content is, so
    // the "{}" written above still gives an error.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(summary.errors, 1u);
    EXPECT_NE(out.str().find(FileName("input/Player.inputactions.json") + ": /maps/0: no actions"), std::string::npos);
    // Registers the suffix again with a function that captures nothing, so later validation does
    // not reach the counter of this test. The checks above are EXPECTs, which let the test go on
    // to this line after a failure.
    FileValidators::Register(".inputactions.json", [](const std::filesystem::path&, const std::string&,
                                                      ValidationContext&) { return LoadReport(); });
}

// The repository's build list, with an empty stand-in for each scene it names: the scenes hold every layer's
// components, which the engine layer does not know; tessaryn-validate, which registers them all, checks the whole
// assets folder (the executables' tests run it).
TEST_F(SerializationTest, TheRepositorysBuildListIsValid) {
    const std::filesystem::path assets = SourceDir() / "assets";
    const TempFolder folder("tess_boot_assets");
    const std::filesystem::path& copy = folder.Path();
    // The scenes folder must exist first, as neither copy_file nor an ofstream creates missing
    // folders.
    std::filesystem::create_directories(copy / "scenes");
    std::filesystem::copy_file(assets / "build.json", copy / "build.json");
    std::ifstream list(assets / "build.json");
    const auto scenes = nlohmann::json::parse(list).at("scenes");
    // With an empty list the loop would check nothing and the test would pass without proof.
    ASSERT_FALSE(scenes.empty());
    for (const auto& scene : scenes) {
        const std::string file = scene.get<std::string>() + ".scene.json";
        EXPECT_TRUE(std::filesystem::exists(assets / "scenes" / file)) << file;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the folder is validated.
        std::ofstream(copy / "scenes" / file) << R"({"objects": []})";
    }
    std::ostringstream out;
    const auto summary = FileValidators::ValidateFolder(copy, out);
    EXPECT_EQ(summary.errors, 0u) << out.str();
    EXPECT_EQ(summary.checked, 1u + scenes.size());
}

} // namespace engine::test
