/*
 * Checks text helpers that reshape identifiers for display and the method formatter that yields
 * the same kind of text. The string cases are tables of plain inputs and expected results. The
 * formatter cases take methods from the type registry, which the fixture derived from BindingTest
 * makes ready, and one method description filled in by hand.
 */
#include "foundation/Extensions/StringExtensions.h"
#include "foundation/Extensions/MethodInfoExtensions.h"
#include "tests/foundation/BindingTestTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VeloranFPSRuntime::CoreModules::MethodInfoExtensions;
using VeloranFPSRuntime::CoreModules::StringExtensions;

TEST(StringExtensionsTest, ToTitleCapitalisesLettersThatStartAWord) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A letter starts a word when the character before it is not a letter, so the n of "2nd" is
    // raised to give "2Nd". Letters inside a word keep their case: "fireMode" gains only its F and
    // "ALREADY" stays as it is.
    const Case cases[] = {
        {"fire_mode x", "Fire_Mode X"},
        {"fireMode", "FireMode"},
        {"2nd shot", "2Nd Shot"},
        {"", ""},
        {"a", "A"},
        {"__init", "__Init"},
        {"ALREADY up", "ALREADY Up"},
        {"caf\xC3\xA9 bar", "Caf\xC3\xA9 Bar"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringExtensions::ToTitle(c.text), c.expected) << c.text;
}

// Every non-letter goes, also the second of a run: a removal must not skip the character after it.
TEST(StringExtensionsTest, LettersOnlyRemovesEveryNonLetter) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The two bytes of a UTF-8 é are kept although they are not ASCII letters, while the
    // exclamation mark after them goes.
    const Case cases[] = {
        {"a1-_b", "ab"},
        {"Fire_Mode", "FireMode"},
        {"--x", "x"},
        {"x--", "x"},
        {"1234", ""},
        {"a b  c", "abc"},
        {"", ""},
        {"ab", "ab"},
        {"caf\xC3\xA9!", "caf\xC3\xA9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringExtensions::LettersOnly(c.text), c.expected) << c.text;
}

class MethodInfoExtensionsTest : public foundation_test::BindingTest {};

TEST_F(MethodInfoExtensionsTest, ToTextTitlesTheNameAndListsParameterTypes) {
    const engine::TypeInfo& info = *engine::TypeRegistry::Find("CallLog");
    const engine::MethodInfo* takeInt = engine::Reflection::FindMethod(info, "TakeInt", {typeid(std::int32_t)});
    const engine::MethodInfo* ping = engine::Reflection::FindMethod(info, "Ping", {});
    ASSERT_TRUE(takeInt && ping);
    EXPECT_EQ(MethodInfoExtensions::ToText(*takeInt, true), "TakeInt(int arg0)");
    EXPECT_EQ(MethodInfoExtensions::ToText(*takeInt, false), "TakeInt()");
    EXPECT_EQ(MethodInfoExtensions::ToText(*ping, true), "Ping()");
    // The text equals title-casing first and stripping second: "reset_all_2" becomes
    // "Reset_All_2", then "ResetAll". The other order would lose the word starts and give
    // "Resetall".
    engine::MethodInfo custom;
    custom.name = "reset_all_2";
    custom.parameterTypes = {typeid(float), typeid(std::string)};
    EXPECT_EQ(MethodInfoExtensions::ToText(custom, true), "ResetAll(float arg0, string arg1)");
}

} // namespace
