/*
 * Checks the value type that holds a fade colour and two speeds: its shared defaults, its equality
 * and its hash.
 */
#include "foundation/UI/ScreenFadeProperties.h"

#include <gtest/gtest.h>

namespace {

using VeloranFPSRuntime::UIModules::ScreenFadeProperties;

TEST(ScreenFadePropertiesTest, DefaultsEqualityAndHash) {
    const ScreenFadeProperties& d = ScreenFadeProperties::DefaultProperties;
    EXPECT_EQ(d.GetInFadeColor(), engine::Color::Black());
    EXPECT_EQ(d.GetInFadeSpeed(), 3.0f);
    EXPECT_EQ(d.GetOutFadeSpeed(), 3.0f);
    struct Case {
        ScreenFadeProperties other;
        bool equal;
    };
    // Each unequal case changes one field, so a comparison that skipped that field would be
    // caught. The second case has an alpha just below 1 and still counts as equal.
    const Case cases[] = {
        {ScreenFadeProperties(engine::Color::Black(), 3, 3), true},
        {ScreenFadeProperties(engine::Color(0, 0, 0, 1.0f - 1e-7f), 3, 3), true}, // the engine's colour comparison
        {ScreenFadeProperties(engine::Color::Red(), 3, 3), false},
        {ScreenFadeProperties(engine::Color::Black(), 2, 3), false},
        {ScreenFadeProperties(engine::Color::Black(), 3, 4), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d == c.other, c.equal) << c.other.inFadeColor.ToString() << " " << c.other.inFadeSpeed;
    EXPECT_EQ(d.GetHashCode(), ScreenFadeProperties(engine::Color::Black(), 3, 3).GetHashCode());
    ScreenFadeProperties p;
    // Every field is set, so the result equals the defaults whatever the object started with.
    p.SetInFadeColor(engine::Color::Black());
    p.SetInFadeSpeed(3);
    p.SetOutFadeSpeed(3);
    EXPECT_EQ(p, d);
}

} // namespace
