// Hot-key descriptions: modifier signs, single characters, key words and keypad keys, and what matches a key event.

#include "devtools/CommandLine/ConsoleKeyEvent.h"

#include "platform/core/Engine.h"
#include "platform/input/InputDevices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace devtools_test {
namespace {

using engine::KeyCode;
using VeloranFPSRuntime::CoreModules::CommandLine::ConsoleKeyEvent;

// The modifiers follow the key in the order Shift, Control, Alt, Command, so Key(KeyCode::A,
// false, true, true, true) is A with the last three and no Shift.
ConsoleKeyEvent Key(KeyCode key, bool shift = false, bool control = false, bool alt = false, bool command = false) {
    return ConsoleKeyEvent{key, shift, control, alt, command};
}

TEST(ConsoleKeyEventTest, DescriptionsNameAKeyWithItsModifiers) {
    struct Case {
        const char* description;
        std::optional<ConsoleKeyEvent> parsed;
    };
    // Leading signs are read as modifiers only while a key follows them: "#" alone is the hash
    // key, and "##" is Shift with the hash key. Brackets choose the keypad, so "[5]" is Keypad5
    // while "7" is the digit key. An upper-case letter does not imply Shift. Anything that names
    // no key gives an empty result, including "None", although the enumeration has that name.
    const std::vector<Case> cases = {
        {"`", Key(KeyCode::BackQuote)},
        {"#`", Key(KeyCode::BackQuote, true)},
        {"#", Key(KeyCode::Hash)},
        {"##", Key(KeyCode::Hash, true)},
        {"^&%a", Key(KeyCode::A, false, true, true, true)},
        {"Z", Key(KeyCode::Z)},
        {"7", Key(KeyCode::Digit7)},
        {"return", Key(KeyCode::Return)},
        {"[enter]", Key(KeyCode::KeypadEnter)},
        {"[5]", Key(KeyCode::Keypad5)},
        {"[+]", Key(KeyCode::KeypadPlus)},
        {"tab", Key(KeyCode::Tab)},
        {"Escape", Key(KeyCode::Escape)},
        {"up", Key(KeyCode::UpArrow)},
        {"DOWN", Key(KeyCode::DownArrow)},
        {"#f1", Key(KeyCode::F1, true)},
        {"BackQuote", Key(KeyCode::BackQuote)},
        {"", std::nullopt},
        {"[nope]", std::nullopt},
        {"nokey", std::nullopt},
        {"#~", std::nullopt},
        {"None", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.description + "'");
        EXPECT_EQ(ConsoleKeyEvent::Parse(c.description), c.parsed);
    }
}

TEST(ConsoleKeyEventTest, AKeyDownMatchesOnlyWithExactlyItsModifiersHeld) {
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
    auto& devices = engine.GetService<engine::InputDevices>();
    const ConsoleKeyEvent plain = *ConsoleKeyEvent::Parse("`");
    const ConsoleKeyEvent shifted = *ConsoleKeyEvent::Parse("#`");
    // The same event is used before and after Shift goes down, so the change in result comes from
    // the keyboard passed to Matches.
    engine::GuiEvent down{engine::GuiEventType::KeyDown, KeyCode::BackQuote, 0, engine::MouseButton::Left, {}};

    EXPECT_TRUE(plain.Matches(down, devices.GetKeyboard()));
    EXPECT_FALSE(shifted.Matches(down, devices.GetKeyboard()));
    // Either Shift key counts, here the right one. A frame runs before the next checks so that the
    // keyboard has taken in the key. The plain description then stops matching, because a modifier
    // it does not name is held.
    devices.SetKey(KeyCode::RightShift, true);
    engine.Frame();
    EXPECT_FALSE(plain.Matches(down, devices.GetKeyboard()));
    EXPECT_TRUE(shifted.Matches(down, devices.GetKeyboard()));

    // Each copy changes one field of the event that has just matched, so that field alone explains
    // the refusal.
    engine::GuiEvent up = down;
    up.type = engine::GuiEventType::KeyUp;
    EXPECT_FALSE(shifted.Matches(up, devices.GetKeyboard()));
    engine::GuiEvent other = down;
    other.keyCode = KeyCode::Tab;
    EXPECT_FALSE(shifted.Matches(other, devices.GetKeyboard()));
    engine::GuiEvent typed{engine::GuiEventType::KeyDown, KeyCode::None, U'`', engine::MouseButton::Left, {}};
    EXPECT_FALSE(ConsoleKeyEvent{}.Matches(typed, devices.GetKeyboard())); // a typed character is no key
}

} // namespace
} // namespace devtools_test
