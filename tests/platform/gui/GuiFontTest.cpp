// Fonts for the GUI: read from files, shared per file and size, found among the operating system's fonts by name
// with the shipped monospaced face standing in, added to the font atlas between passes, and bounded in number.

#include "GuiFixture.h"

#include "platform/gui/GuiFont.h"
#include "platform/gui/SystemFontFinder.h"
#include "platform/render/material/Texture2D.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace engine::test {

namespace {

namespace fs = std::filesystem;

fs::path SourceAssets() {
    return SourceDir() / "assets";
}

// Relative to the assets folder the fixture sets, so GetPath returns this text while GetFile
// returns the full path it resolves to.
constexpr const char* kMono = "fonts/DejaVuSansMono.ttf";

// Returns all bytes of a file, unchanged by line-end translation because it is opened as binary. A
// file that cannot be opened gives an empty string.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Copies a file of the source assets to `relative` in `folder`; returns the copy's path. A missing asset throws.
fs::path CopyAsset(const TempFolder& folder, const std::string& asset, const std::string& relative) {
    const fs::path to = folder.Path() / relative;
    // copy_file does not create missing folders, and `relative` may name some, as in
    // "truetype/Courier_New.ttf".
    fs::create_directories(to.parent_path());
    fs::copy_file(SourceAssets() / asset, to, fs::copy_options::overwrite_existing);
    return to;
}

} // namespace

// Points the font code at the source assets and at a temporary folder in place of the system's
// font folders, so results do not depend on what the machine has installed. Both settings are
// static and outlive a test; each test's constructor sets them again, which lets a test change
// them without harm to the next.
class GuiFontTest : public GuiTest {
protected:
    GuiFontTest() {
        GuiFont::SetAssetsFolder(SourceAssets());
        GuiFont::SetSystemFontFolders({system.Path()});
    }
    TempFolder system{"tess_guifont"};
};

TEST_F(GuiFontTest, AFileAtOneWholePixelSizeIsOneFontWhileItIsHeld) {
    // The size is rounded to a whole pixel, so 20.4 and the 19.6 below both become 20. Holding
    // this pointer is what lets the later calls be compared with it as the same object.
    const auto font = GuiFont::FromFile(kMono, 20.4f);
    ASSERT_TRUE(font);
    EXPECT_FLOAT_EQ(font->GetPixels(), 20.0f);
    EXPECT_EQ(font->GetPath(), kMono) << "as given, so that files write it back unchanged";
    EXPECT_EQ(font->GetName(), "DejaVuSansMono");
    EXPECT_EQ(font->GetFile(), (SourceAssets() / kMono).lexically_normal());
    EXPECT_FALSE(font->GetData().empty());

    EXPECT_EQ(GuiFont::FromFile(kMono, 19.6f), font) << "rounds to the same size";
    // A relative and an absolute path give the same object, so sharing goes by the file reached
    // and not by the text of the path.
    EXPECT_EQ(GuiFont::FromFile((SourceAssets() / kMono).string(), 20.0f), font) << "the same file";
    EXPECT_EQ(font->WithPixels(20.0f), font);
    const auto bigger = font->WithPixels(24.0f);
    ASSERT_TRUE(bigger);
    EXPECT_NE(bigger, font);
    // Comparing the addresses, not the contents, proves that both sizes share one buffer.
    EXPECT_EQ(bigger->GetData().data(), font->GetData().data()) << "the file's bytes are read once";
    EXPECT_TRUE(log.Messages(LogType::Error).empty());

    struct Case {
        float pixels;
        float used;
        const char* message;
    };
    // A finite size above zero is moved to the nearer bound, so 500 becomes 128 and 1 becomes 6.
    // Zero and infinity are not clamped but replaced by the default of 13.
    const Case cases[] = {
        {500.0f, GuiFont::kMaxPixels, "size 500 pixels is outside 6 to 128; 128 is used"},
        {1.0f, GuiFont::kMinPixels, "size 1 pixels is outside 6 to 128; 6 is used"},
        {0.0f, GuiFont::kDefaultPixels, "size 0 pixels is not a finite number above 0; 13 is used"},
        {std::numeric_limits<float>::infinity(), GuiFont::kDefaultPixels,
         "size inf pixels is not a finite number above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        log.Clear();
        const auto bounded = GuiFont::FromFile(kMono, c.pixels);
        ASSERT_TRUE(bounded);
        EXPECT_FLOAT_EQ(bounded->GetPixels(), c.used);
        EXPECT_TRUE(log.Contains(LogType::Error, std::string("GuiFont '") + kMono + "': " + c.message))
            << ::testing::PrintToString(log.Messages(LogType::Error));
    }
}

TEST_F(GuiFontTest, AFileThatIsNoUsableFontIsReportedByNameAndTheDefaultFontDraws) {
    const std::string mono = Read(SourceAssets() / kMono);
    struct Case {
        std::string path;
        const char* problem;
    };
    // The failures come at different stages: no file, contents of another kind, a real font cut
    // after 200 bytes so that its start is intact but its data is not, and a file of two bytes.
    const Case cases[] = {
        {"fonts/Nope.ttf", "cannot be read"},
        {system.Write("notes.ttf", "these are not the glyphs you are looking for").string(),
         "it is not a TrueType font"},
        {system.Write("cut.ttf", mono.substr(0, 200)).string(), "runs past the end of the file"},
        {system.Write("tiny.ttf", "ab").string(), "too short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        log.Clear();
        // TryFromFile hands the problem back in its result, while FromFile returns null and logs
        // the same text with the fallback added. Both must agree for each path.
        const GuiFont::LoadResult result = GuiFont::TryFromFile(c.path, 15.0f);
        EXPECT_EQ(result.font, nullptr);
        EXPECT_NE(result.error.find("'" + c.path + "'"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.problem), std::string::npos) << result.error;
        EXPECT_EQ(GuiFont::FromFile(c.path, 15.0f), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, result.error + "; the default font is used"));
    }
    // A failed load leaves the style's font null, and a null font in a style is drawn with the
    // default one, so callers need no check of their own.
    GuiStyle style;
    style.font = GuiFont::FromFile("fonts/Nope.ttf");
    OnGui([&] { Gui::Label("fallback", style); });
    engine.Frame();
    const GuiTextRecord* label = Last().FindText("fallback");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->font, nullptr);
    EXPECT_FLOAT_EQ(label->fontSize, GuiFont::kDefaultPixels);
}

TEST_F(GuiFontTest, SystemFontsAreFoundByFileOrFamilyNameAndTheShippedMonospacedFaceStandsIn) {
    // The contents are DejaVu Sans Mono under another file name, so a match for "Courier New" can
    // come from the file name alone.
    const fs::path courier = CopyAsset(system, kMono, "truetype/Courier_New.ttf");
    CopyAsset(system, "fonts/DejaVuSans-Bold.ttf", "other/a-bold.ttf"); // family "DejaVu Sans", bold: sorts first
    const fs::path regular = CopyAsset(system, "fonts/DejaVuSans.ttf", "other/b-regular.ttf");
    system.Write("truetype/readme.txt", "not a font");
    const fs::path standIn = (SourceAssets() / kMono).lexically_normal();
    struct Case {
        const char* name;
        fs::path file;
    };
    const Case cases[] = {
        {"Courier New", courier},  // by file name
        {"courier-new", courier},  // case and punctuation do not count
        {"DejaVu Sans", regular},  // by family: the regular face before the bold one
        {"Gothic Fancy", standIn}, // missing
        {"", standIn},             // no name at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto font = GuiFont::FromSystem(c.name, 17.0f);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->GetFile(), c.file.lexically_normal());
        EXPECT_FLOAT_EQ(font->GetPixels(), 17.0f);
    }
    // The name was already asked for at 17 pixels in the loop; asking again at another size must
    // not repeat the note.
    GuiFont::FromSystem("Gothic Fancy", 12.0f);
    std::vector<std::string> notes;
    for (const std::string& m : log.Messages(LogType::Log))
        if (m.find("no font called 'Gothic Fancy'") != std::string::npos) notes.push_back(m);
    ASSERT_EQ(notes.size(), 1u) << "said once";
    EXPECT_NE(notes[0].find(standIn.generic_string() + " stands in for it"), std::string::npos) << notes[0];
    EXPECT_TRUE(log.Messages(LogType::Error).empty());

    TempFolder empty{"tess_guifont"};
    GuiFont::SetAssetsFolder(empty.Path()); // no stand-in either
    EXPECT_EQ(GuiFont::FromSystem("Gothic Fancy", 12.0f), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "GuiFont: the system has no usable font called 'Gothic Fancy', and its "
                                             "stand-in cannot be used either"));
}

TEST_F(GuiFontTest, AFontDrawsFromThePassAfterItIsMadeAndTheAtlasIsRebuiltOnlyThen) {
    // Taken before any font is made, to have the old texture to compare with after the first pass.
    const auto before = gui.GetFontTexture();
    const auto made = GuiFont::FromFile(kMono, 20.0f); // before the pass: in the atlas for the next one
    std::shared_ptr<GuiFont> inPass;
    OnGui([&] {
        GuiStyle style;
        style.font = made;
        Gui::Label("made before", style);
        // Makes the font once, in the first pass, when the atlas for that pass is already built.
        // The pointer lives outside the lambda so that the second pass draws with the same font.
        if (!inPass) inPass = GuiFont::FromFile(kMono, 22.0f);
        style.font = inPass;
        Gui::Label("made in the pass", style);
    });
    engine.Frame();
    const auto rebuilt = gui.GetFontTexture();
    EXPECT_NE(rebuilt, before) << "a new atlas texture, for the back end to upload";
    EXPECT_GT(rebuilt->GetHeight() * rebuilt->GetWidth(), before->GetHeight() * before->GetWidth());
    EXPECT_EQ(Last().FindText("made before")->font, made);
    EXPECT_FLOAT_EQ(Last().FindText("made before")->fontSize, 20.0f);
    EXPECT_EQ(Last().FindText("made in the pass")->font, nullptr) << "the default font stands in for one pass";

    // The second pass is the first one whose atlas can hold the font made during the previous
    // pass.
    engine.Frame();
    EXPECT_EQ(Last().FindText("made in the pass")->font, inPass);
    EXPECT_FLOAT_EQ(Last().FindText("made in the pass")->fontSize, 22.0f);
    // Read after the second frame, since that frame still had a new font to add. From here on the
    // texture must stay the same object.
    const auto settled = gui.GetFontTexture();
    engine.RunFrames(2);
    EXPECT_EQ(gui.GetFontTexture(), settled) << "fonts already in the atlas do not rebuild it";
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

TEST_F(GuiFontTest, TheAtlasHoldsABoundedNumberOfFontsAndTheRestDrawWithTheDefault) {
    std::vector<std::shared_ptr<GuiFont>> fonts;
    // Sizes one pixel apart keep the fonts from being shared, so each needs its own place in the
    // atlas. With a limit of 16 this makes 18 fonts, from 10 to 27 pixels.
    for (std::size_t i = 0; i < GuiSystem::kMaxAtlasFonts + 2; ++i)
        fonts.push_back(GuiFont::FromFile(kMono, 10.0f + static_cast<float>(i)));
    OnGui([&] {
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            GuiStyle style;
            style.font = fonts[i];
            Gui::Label("size " + std::to_string(i), style);
        }
    });
    // Two fonts are refused in two frames, so logging each refusal would give several errors where
    // one is expected.
    engine.RunFrames(2);
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const GuiTextRecord* label = Last().FindText("size " + std::to_string(i));
        ASSERT_TRUE(label);
        // Places go in the order the fonts were made: indexes 0 to 15 keep their font and 16 and
        // 17 record null, the default. The error names index 16, whose size is 10 + 16 = 26
        // pixels.
        EXPECT_EQ(label->font, i < GuiSystem::kMaxAtlasFonts ? fonts[i] : nullptr) << i;
    }
    const auto errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u) << "said once";
    EXPECT_NE(errors[0].find("the font atlas holds 16 fonts already; fonts/DejaVuSansMono.ttf at 26 pixels"),
              std::string::npos)
        << errors[0];
}

} // namespace engine::test
