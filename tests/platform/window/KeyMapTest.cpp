/*
 * Checks the KeyMap lookups from SDL input codes to engine codes. Two tests sweep a whole SDL
 * range, count how often each engine value comes back and demand exactly one hit, so both a gap
 * and a duplicate fail. Spot checks then pin individual buttons and the codes that must map to
 * nothing.
 */
#include "platform/window/sdl/KeyMap.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

TEST(KeyMapTest, EveryKeyCodeComesFromExactlyOneScancode) {
    std::map<KeyCode, int> seen;
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
        if (const auto key = KeyMap::FromScancode(static_cast<SDL_Scancode>(s))) ++seen[*key];
    // Starts at 1, so the key code with value 0 is exempt. Indexing the map inserts 0 for a key
    // that was not produced, so a missing key reads 0 and a doubled one 2.
    for (std::size_t k = 1; k < keyCodeCount; ++k) {
        const auto key = static_cast<KeyCode>(k);
        EXPECT_EQ(seen[key], 1) << KeyCodeName(key);
    }
    EXPECT_FALSE(KeyMap::FromScancode(SDL_SCANCODE_UNKNOWN));
    EXPECT_FALSE(KeyMap::FromScancode(static_cast<SDL_Scancode>(-1)));
    EXPECT_FALSE(KeyMap::FromScancode(SDL_NUM_SCANCODES));
}

TEST(KeyMapTest, MouseAndGamepadButtonsMapByPosition) {
    EXPECT_EQ(KeyMap::FromMouseButton(SDL_BUTTON_LEFT), MouseButton::Left);
    EXPECT_EQ(KeyMap::FromMouseButton(SDL_BUTTON_MIDDLE), MouseButton::Middle);
    EXPECT_EQ(KeyMap::FromMouseButton(SDL_BUTTON_RIGHT), MouseButton::Right);
    EXPECT_FALSE(KeyMap::FromMouseButton(SDL_BUTTON_X1));
    std::map<GamepadButton, int> seen;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (const auto button = KeyMap::FromControllerButton(static_cast<SDL_GameControllerButton>(b))) ++seen[*button];
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
        EXPECT_EQ(seen[static_cast<GamepadButton>(b)], 1) << GamepadButtonName(static_cast<GamepadButton>(b));
    EXPECT_EQ(KeyMap::FromControllerButton(SDL_CONTROLLER_BUTTON_A), GamepadButton::South);
    EXPECT_EQ(KeyMap::FromControllerButton(SDL_CONTROLLER_BUTTON_Y), GamepadButton::North);
    EXPECT_FALSE(KeyMap::FromControllerButton(SDL_CONTROLLER_BUTTON_GUIDE));
}

} // namespace
} // namespace engine
