// The one table of preference keys.

#include "gamedata/PreferenceKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvane::test {
namespace {

// Compares the keys of PreferenceKeys::All, in table order, with a literal list of fifteen
// spellings, and requires each entry to name at least one writer and one reader. The list repeats
// the text instead of using the constants, so respelling a key in the table fails here rather than
// passing on both sides.
TEST(PreferenceKeysTest, TheTableHoldsExactlyTheStoredKeysEachWithItsWritersAndReaders) {
    // Stored on players' devices: a changed spelling would lose their values.
    const std::vector<std::string_view> stored{"CurrentLevel",     "FirstTime",
                                               "FirstGame",        "CurrentAssaultLevel",
                                               "HeadShot",         "SentryDestroyed",
                                               "AdIntertialShown", "AutoFireEnabled",
                                               "DefaultAutoFire",  "AutoFire",
                                               "AutoAim",          "Music",
                                               "MasterVolume",     "AdrenalineOnboarding",
                                               "DayofMonth"};
    std::vector<std::string_view> listed;
    std::set<std::string_view> distinct;
    for (const PreferenceKeyInfo& info : PreferenceKeys::All) {
        listed.push_back(info.key);
        distinct.insert(info.key);
        EXPECT_FALSE(info.writtenBy.empty()) << info.key;
        EXPECT_FALSE(info.readBy.empty()) << info.key;
    }
    // Vector equality covers order too, so adding, removing or moving a table entry needs the same
    // change in the list above.
    EXPECT_EQ(listed, stored);
    EXPECT_EQ(distinct.size(), stored.size());
    EXPECT_EQ(PreferenceKeys::AdIntertialShown, "AdIntertialShown");
    EXPECT_EQ(PreferenceKeys::DayofMonth, "DayofMonth");
}

} // namespace
} // namespace Quorvane::test
