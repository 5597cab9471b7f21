// The project's layer-name table: the shipped file's names and numbers, masks built from names, and the mistakes a
// layer file can make.

#include "platform/core/LayerNames.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

// The layer table is static and shared by the whole process, so the fixture's destructor resets
// it; otherwise names loaded by one test would still be there in the next.
class LayerNamesTest : public ::testing::Test {
protected:
    ~LayerNamesTest() override { LayerNames::Reset(); }
    // Returns the list of errors; an empty list means that the table was loaded.
    static std::vector<std::string> LoadShipped() {
        return LayerNames::Load((SourceDir() / "assets" / "layers.json").string());
    }
};

TEST_F(LayerNamesTest, TheShippedTableNamesTheGamesLayers) {
    ASSERT_EQ(LoadShipped(), std::vector<std::string>{});
    struct Case {
        const char* name;
        int number;
    };
    // Names match by exact case, so "player" gives -1 although "Player" is 21. The empty string
    // gives -1 too, even though unnamed layers report an empty name.
    const Case cases[] = {
        {"Default", 0},   {"Player", 21},      {"Weapon", 22},        {"AI", 23},     {"AI Friendly", 24},
        {"AI Enemy", 25}, {"Remote Body", 26}, {"Physics Shell", 27}, {"player", -1}, {"Nowhere", -1},
        {"", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(LayerNames::NameToLayer(c.name), c.number) << c.name;
        // The -1 rows have no layer to map back from.
        if (c.number >= 0) {
            EXPECT_EQ(LayerNames::LayerToName(c.number), c.name);
        }
    }
    // An unused number and numbers outside 0 to 31 give the same empty name, with no error.
    EXPECT_EQ(LayerNames::LayerToName(1), "");
    EXPECT_EQ(LayerNames::LayerToName(32), "");
    EXPECT_EQ(LayerNames::LayerToName(-1), "");
}

TEST_F(LayerNamesTest, MasksAreBuiltFromNames) {
    ASSERT_EQ(LoadShipped(), std::vector<std::string>{});
    // Each name sets the bit of its layer number: 21 and 25 give 0x200000 | 0x2000000 = 0x2200000.
    EXPECT_EQ(LayerNames::GetMask({"Player", "AI Enemy"}), (1u << 21) | (1u << 25));
    // An unknown name adds no bit, and "Default" is layer 0, so the mask is 1 << 0 = 1.
    EXPECT_EQ(LayerNames::GetMask({"Default", "Missing"}), 1u);
    std::vector<std::string> unknown;
    // The optional list collects the names that were not found; the known names around them still
    // count.
    EXPECT_EQ(LayerNames::GetMask({"Physics Shell", "Typo", "Remote Body"}, &unknown), (1u << 27) | (1u << 26));
    EXPECT_EQ(unknown, std::vector<std::string>{"Typo"});
}

TEST_F(LayerNamesTest, ABadFileIsReportedAndLeavesTheTableAsItWas) {
    ASSERT_EQ(LoadShipped(), std::vector<std::string>{});
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each expected text holds the source name, the path to the offending value with indices
    // counted from zero, and the reason. For a repeated number or name the path points at the
    // second entry, the one that clashes.
    const Case cases[] = {
        {"{", "layers.json: /: not valid JSON"},
        {R"({"names": []})", "layers.json: /layers: missing"},
        {R"({"layers": [{"number": 32, "name": "High"}]})",
         "layers.json: /layers/0/number: expected a layer number 0 to 31, got 32"},
        {R"({"layers": [{"name": "Lost"}]})", "layers.json: /layers/0/number: missing"},
        {R"({"layers": [{"number": 3, "name": ""}]})", "layers.json: /layers/0/name: expected a non-empty name"},
        {R"({"layers": [{"number": 3, "name": "A"}, {"number": 3, "name": "B"}]})",
         "layers.json: /layers/1/number: layer 3 is named twice ('A' and 'B')"},
        {R"({"layers": [{"number": 3, "name": "A"}, {"number": 4, "name": "A"}]})",
         "layers.json: /layers/1/name: the name 'A' is given to two layers"},
        {R"({"layers": [{"number": 3, "name": "A", "colour": "red"}]})",
         "layers.json: /layers/0/colour: unknown member"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> errors = LayerNames::Parse(c.text, "layers.json");
        std::string all;
        // Joined into one text because a bad input may yield more than one error, and the expected
        // one may stand anywhere among them.
        for (const std::string& e : errors)
            all += e + "\n";
        EXPECT_NE(all.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in:\n" << all;
        // Some inputs begin with a valid entry, such as layer 3 named 'A', so nothing may be put
        // into the table until the whole text has been accepted.
        EXPECT_EQ(LayerNames::NameToLayer("Player"), 21) << "the loaded table stays after " << c.text;
    }
    EXPECT_EQ(LayerNames::Load("no/such/layers.json"),
              std::vector<std::string>{"no/such/layers.json: /: cannot be read"});
}

} // namespace
} // namespace engine::test
