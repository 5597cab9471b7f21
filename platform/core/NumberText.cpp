/*
 * Turns numbers into text by working on decimal digits, not on the binary value. Shortest takes
 * the fewest digits that read back as the same number; Fixed rounds and pads those digits of the
 * absolute value to the pattern and puts the sign back last. This is why the double 2.675 rounds
 * to 2.68 although its stored value lies slightly below that. Floats keep their own path, since
 * widening one to double first would bring out extra digits.
 */
#include "platform/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

template <class F> std::string ShortestOf(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Large enough for any double in fixed form: the longest need a little over 320 characters,
    // such as 5e-324 with its 324 decimals.
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, r.ptr);
    // Negative zero would otherwise show its sign.
    if (text == "-0") text = "0";
    return text;
}

/// Rounds the decimal digits `integer`.`fraction` half away from zero to `decimals` places (in place).
void RoundDigits(std::string& integer, std::string& fraction, std::size_t decimals) {
    if (fraction.size() <= decimals) return;
    // The first dropped digit alone decides, so 0.4449 to two places stays 0.44.
    const bool up = fraction[decimals] >= '5';
    fraction.resize(decimals);
    if (!up) return;
    // Carries through the nines from the right: 9.996 to two places turns "99" into "00" and "9"
    // into "0", and the final insert makes it 10.00.
    for (std::size_t i = fraction.size(); i-- > 0;) {
        if (fraction[i] != '9') {
            ++fraction[i];
            return;
        }
        fraction[i] = '0';
    }
    for (std::size_t i = integer.size(); i-- > 0;) {
        if (integer[i] != '9') {
            ++integer[i];
            return;
        }
        integer[i] = '0';
    }
    integer.insert(integer.begin(), '1');
}

} // namespace

std::string NumberText::Shortest(float value) {
    return ShortestOf(value);
}

std::string NumberText::Shortest(double value) {
    return ShortestOf(value);
}

std::string NumberText::Shortest(std::int64_t value) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

std::string NumberText::Fixed(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return Shortest(value);
    return FixedFromText(Shortest(std::fabs(value)), value < 0, pattern);
}

std::string NumberText::Fixed(float value, std::string_view pattern) {
    if (!std::isfinite(value)) return Shortest(value);
    return FixedFromText(Shortest(std::fabs(value)), value < 0, pattern);
}

std::string NumberText::FixedFromText(const std::string& text, bool negative, std::string_view pattern) {
    const std::size_t dot = pattern.find('.');
    const std::string_view intPattern = pattern.substr(0, dot);
    const std::string_view fracPattern = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
    // A second '.' lands in the decimal part and is refused here as well.
    for (const std::string_view part : {intPattern, fracPattern})
        for (const char c : part)
            if (c != '0' && c != '#') return (negative ? "-" : "") + text;

    const std::size_t point = text.find('.');
    std::string integer = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    RoundDigits(integer, fraction, fracPattern.size());

    // Decimals: every '0' place is kept; trailing zeros beyond the last '0' place go.
    fraction.resize(fracPattern.size(), '0');
    // Goes by the position of the last '0', not by how many there are: "#0" keeps both decimals,
    // "0#" only the first.
    const std::size_t required =
        fracPattern.find_last_of('0') == std::string_view::npos ? 0 : fracPattern.find_last_of('0') + 1;
    while (fraction.size() > required && fraction.back() == '0')
        fraction.pop_back();

    // Whole part: no leading zeros beyond the pattern's '0' places.
    const std::size_t minDigits = static_cast<std::size_t>(std::count(intPattern.begin(), intPattern.end(), '0'));
    // Removes a lone zero too, so 0.5 gives ".5" with "##.##"; a '0' place in the pattern puts it
    // back below.
    while (!integer.empty() && integer.front() == '0')
        integer.erase(integer.begin());
    if (integer.size() < minDigits) integer.insert(integer.begin(), minDigits - integer.size(), '0');

    std::string out = integer;
    if (!fraction.empty()) out += "." + fraction;
    // A value that rounds to zero loses its sign: -0.001 with "0.00" gives "0.00".
    const bool anyDigit = out.find_first_of("123456789") != std::string::npos;
    if (negative && anyDigit) out.insert(out.begin(), '-');
    return out;
}

} // namespace engine
