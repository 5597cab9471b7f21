/*
 * Checks the fixed layer and tag names against the project's layer table. The fixture loads the
 * table into the static LayerNames before each test body and resets it afterwards, so the lookups
 * through LayerTable and LNC read that file and nothing stays loaded for a later test. The tag
 * test needs no table and runs without the fixture.
 */
#include "foundation/Constants/LNC.h"
#include "foundation/Constants/LayerTable.h"
#include "foundation/Constants/TNC.h"
#include "platform/core/LayerNames.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

using VeloranFPSRuntime::CoreModules::LayerTable;
using VeloranFPSRuntime::CoreModules::LNC;
using VeloranFPSRuntime::CoreModules::TNC;

/// The layer constants read the project's layer table, as the game loads it at start-up.
class LNCTest : public ::testing::Test {
protected:
    LNCTest() {
        // ASSERT macros return from the function and so cannot stand in a constructor; with EXPECT
        // a failed load is recorded and the body still runs.
        EXPECT_TRUE(engine::LayerNames::Load((engine::test::SourceDir() / "assets/layers.json").string()).empty());
    }
    ~LNCTest() override { engine::LayerNames::Reset(); }
};

TEST_F(LNCTest, LayerNamesMeetTheirNumbersInTheTable) {
    struct Case {
        std::string_view name;
        int number;
    };
    const Case cases[] = {
        {LNC::Player, 21},     {LNC::Weapon, 22},  {LNC::AI, 23},
        {LNC::AIFriendly, 24}, {LNC::AIEnemy, 25}, {LNC::RemoteBody, 26},
        {"player", -1},        {"Default", 0},     {"", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayerTable::NameToLayer(c.name), c.number) << c.name;
        // A number of -1 means that no layer has this name, so there is nothing to look up in
        // reverse.
        if (c.number >= 0) {
            EXPECT_EQ(LayerTable::LayerToName(c.number), c.name);
        }
    }
    EXPECT_EQ(LayerTable::LayerToName(1), "");
    EXPECT_EQ(LayerTable::LayerToName(28), "");
    // Bits 21 and 25 together make 0x2200000.
    EXPECT_EQ(LayerTable::GetMask({LNC::Player, LNC::AIEnemy}), (1u << 21) | (1u << 25));
}

TEST_F(LNCTest, IgnorePlayerClearsOnlyThePlayerBit) {
    EXPECT_EQ(static_cast<std::uint32_t>(LNC::IgnorePlayer()), ~(1u << 21));
}

TEST_F(LNCTest, ListsFollowTheTableOrder) {
    EXPECT_EQ(LNC::AllLayers(),
              (std::array<std::string, 6>{"Player", "Weapon", "AI", "AI Friendly", "AI Enemy", "Remote Body"}));
    EXPECT_EQ(LNC::LayersWithIndex(),
              (std::array<std::string, 6>{"Player: 21", "Weapon: 22", "AI: 23", "AI Friendly: 24", "AI Enemy: 25",
                                          "Remote Body: 26"}));
    EXPECT_EQ(LNC::LayerIndex(3, "Water"), "Water: 3");
}

TEST(TNCTest, TagNames) {
    EXPECT_EQ(TNC::Camera, "FPCamera");
    EXPECT_EQ(TNC::CameraLayer, "FPWeaponLayer");
    EXPECT_EQ(TNC::AI, "Enemy");
    EXPECT_EQ(TNC::AllTags(),
              (std::array<std::string, 6>{"Player", "Weapon", "FPCamera", "FPWeaponLayer", "Enemy", "Terrain"}));
}

} // namespace
