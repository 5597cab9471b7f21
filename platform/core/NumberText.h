#pragma once
// Numbers as the HUD and menus show them.
//
//   NumberText::Shortest(37.5f)          "37.5"   the shortest text that reads back as the same number; "10" for 10
//   NumberText::Fixed(37.456f, "##.##")  "37.46"  a digit pattern (see Fixed)
//   NumberText::Compose("{0}/{1}", 12, 30) "12/30"  "{n}" placeholders filled with the numbers' shortest text
//
// Text never depends on the locale: the decimal separator is always '.'.

#include "platform/log/Log.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class NumberText {
public:
    NumberText() = delete;

    /// The shortest decimal text that reads back as `value`, without exponent: "37.5", "10", "-0.25", "0.1".
    /// Not-a-number is "NaN", infinities are "Infinity" and "-Infinity".
    static std::string Shortest(float value);
    static std::string Shortest(double value);
    static std::string Shortest(std::int64_t value);

    /// `value` laid out by a digit pattern: before the '.', each '0' is a digit always shown (leading zeros pad)
    /// and each '#' a digit shown only when significant, and more digits than the pattern has are all shown;
    /// after the '.', '0' is a decimal always shown and '#' one shown only when not a trailing zero. The value is
    /// rounded half away from zero at the last decimal the pattern has, working on its shortest decimal text (so
    /// 2.675f rounds to "2.68"). Examples with "##.##": 37.456 -> "37.46", 10 -> "10", 0.5 -> ".5", 0 -> "";
    /// with "0.00": 3 -> "3.00"; with "00": 7 -> "07". A negative value that shows any digit gets a '-'. Characters
    /// other than '0', '#' and the first '.' are an error: the result is the shortest text.
    static std::string Fixed(double value, std::string_view pattern);
    /// As for a double, on the float's own shortest text (2.675f is "2.675", so "2.68" with "##.##").
    static std::string Fixed(float value, std::string_view pattern);
    /// Integers (a pattern's decimals then show as '0' places only).
    static std::string Fixed(int value, std::string_view pattern) { return Fixed(static_cast<double>(value), pattern); }

    /// `format` with "{0}", "{1}", ... replaced by the arguments' text: numbers (integers and floats) by their
    /// shortest text, strings as they are. "{{" and "}}" give one brace.
    template <class... Args> static std::string Compose(std::string_view format, const Args&... args) {
        return FormatText(format, std::vector<std::string>{Text(args)...});
    }

private:
    static std::string FixedFromText(const std::string& absText, bool negative, std::string_view pattern);
    template <class T> static std::string Text(const T& v) {
        if constexpr (std::is_floating_point_v<T>)
            return Shortest(v);
        else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
            return Shortest(static_cast<std::int64_t>(v));
        else
            return std::string(v);
    }
};

} // namespace engine
