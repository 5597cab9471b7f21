/*
 * Checks how log text is built from a format and its arguments. FormatText is driven directly with
 * arguments that are already strings, which pins down the placeholder and brace rules. Log::Format
 * is then called with typed values, which adds the conversion of each value to text before the
 * same kind of expansion. With no arguments at all, Log::Format must skip expansion and return the
 * text untouched.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// One row of the table: the arguments are already text, so a failure here points at placeholder
// parsing and not at value conversion.
struct FormatCase {
    const char* format;
    std::vector<std::string> args;
    const char* expected;
};

TEST(FormatText, ExpandsOnlyTheFormatAndKeepsEverythingElseAsWritten) {
    // Escapes are read left to right: "{{{0}}}" is "{{" for a literal brace, then {0} for "a",
    // then "}}" for the closing brace, giving "{a}". The index 18446744073709551616 is 2^64, so a
    // 64-bit parse that wrapped would read it as 0 and wrongly insert "a".
    const FormatCase cases[] = {
        {"", {}, ""},
        {"plain", {"unused"}, "plain"},
        {"{0}", {"a"}, "a"},
        {"{0} and {1}", {"x", "y"}, "x and y"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"hp={0}/{1}", {"75", "100"}, "hp=75/100"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        // Arguments are user text: their braces are never expanded again.
        {"{0}", {"{1}", "secret"}, "{1}"},
        {"{0}{1}", {"{", "1}"}, "{1}"},
        {"{0}", {"{{}}"}, "{{}}"},
        // Escaped braces.
        {"{{0}}", {"a"}, "{0}"},
        {"{{{0}}}", {"a"}, "{a}"},
        {"}}{{", {"a"}, "}{"},
        {"{{}}", {"a"}, "{}"},
        // An index with no argument, or anything that is not an index, stays as written.
        {"{2}", {"a", "b"}, "{2}"},
        {"{5} {0}", {"a"}, "{5} a"},
        {"{0}", {}, "{0}"},
        {"{}", {"a"}, "{}"},
        {"{x}", {"a"}, "{x}"},
        {"{-1}", {"a"}, "{-1}"},
        {"{ 0 }", {"a"}, "{ 0 }"},
        {"{0:F2}", {"a"}, "{0:F2}"},
        {"{0", {"a"}, "{0"},
        {"end {", {"a"}, "end {"},
        {"lone } here", {"a"}, "lone } here"},
        {"{99999999999999999999999999}", {"a"}, "{99999999999999999999999999}"},
        {"{18446744073709551616}", {"a"}, "{18446744073709551616}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatText(c.format, c.args), c.expected) << "format \"" << c.format << "\"";
}

struct Named {
    std::string ToString() const { return "Named(7)"; }
};

TEST(LogFormat, ArgumentsOfEachTypeGetTheirText) {
    // A typed variable is needed, because a bare nullptr would not select the const char*
    // conversion.
    const char* nullText = nullptr;
    const std::string text = "str";
    const std::string_view view = "view";
    // The text for 0.1f must be "0.1", although the same value widened to double and printed in
    // full would show its rounding error. The uint8_t row must print as the number 200, while a
    // plain char prints as a character.
    const struct {
        std::string actual;
        const char* expected;
    } cases[] = {
        {Log::Format("{0}", 1.5), "1.5"},
        {Log::Format("{0}", 0.25), "0.25"},
        {Log::Format("{0}", 3.0), "3"},
        {Log::Format("{0}", -0.5), "-0.5"},
        {Log::Format("{0}", 0.1), "0.1"},
        {Log::Format("{0}", 1.5f), "1.5"},
        {Log::Format("{0}", 0.1f), "0.1"},
        {Log::Format("{0}", 100.0f), "100"},
        {Log::Format("{0}", 42), "42"},
        {Log::Format("{0}", -7), "-7"},
        {Log::Format("{0}", std::numeric_limits<long long>::min()), "-9223372036854775808"},
        {Log::Format("{0}", std::numeric_limits<unsigned long long>::max()), "18446744073709551615"},
        {Log::Format("{0}", std::uint8_t{200}), "200"},
        {Log::Format("{0}", std::size_t{12}), "12"},
        {Log::Format("{0}", true), "true"},
        {Log::Format("{0}", false), "false"},
        {Log::Format("{0}", 'c'), "c"},
        {Log::Format("{0}", "literal"), "literal"},
        {Log::Format("{0}", nullText), "(null)"},
        {Log::Format("{0}", text), "str"},
        {Log::Format("{0}", view), "view"},
        {Log::Format("{0}", Named{}), "Named(7)"},
        {Log::Format("{0} at {1} m, {2}", "Rifle", 2.5, 3), "Rifle at 2.5 m, 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(LogFormat, WithoutArgumentsTheTextIsKeptVerbatim) {
    // Log::Message(userText) must not reinterpret the user's braces.
    EXPECT_EQ(Log::Format("{0} {{ }}"), "{0} {{ }}");
    EXPECT_EQ(Log::Format("{\"json\":1}"), "{\"json\":1}");
}

} // namespace
} // namespace engine
