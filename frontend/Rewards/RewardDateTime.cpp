/*
 * Converts between local wall-clock seconds and the fixed 19-character text of the calendar file.
 * Formatting and the day of the month both go through one split into date and second of day. Both
 * parsers share one field reader and differ only in what they make of the hour: one moment, or a
 * pair 12 hours apart from which a separate rule picks. No time zone is applied anywhere, so
 * values compared with each other must all be local seconds.
 */
#include "frontend/Rewards/RewardDateTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace Quorvane::DailyLoginReward {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

struct Civil {
    year_month_day date;
    std::int64_t secondOfDay = 0;
};

Civil ToCivil(std::int64_t localSeconds) {
    constexpr std::int64_t minSeconds = -62'135'596'800; // 0001-01-01 00:00:00
    constexpr std::int64_t maxSeconds = 253'402'300'799; // 9999-12-31 23:59:59
    // Keeps the year within four digits, so the formatted text always has the length that
    // ParseFields demands.
    const std::int64_t clamped = std::clamp(localSeconds, minSeconds, maxSeconds);
    std::int64_t day = clamped / secondsPerDay;
    std::int64_t second = clamped % secondsPerDay;
    // Division truncates toward zero, so moments before 1970 need a step back: -1 gives day 0 and
    // second -1, which become day -1 and second 86399, or 1969-12-31 23:59:59.
    if (second < 0) {
        second += secondsPerDay;
        --day;
    }
    return {year_month_day{sys_days{days{day}}}, second};
}

/// The value of `count` digits at `at`; nothing when one of them is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    // There is no bounds check here; the caller must have verified the length first.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

/// The fields of a "MM/dd/yyyy hh:mm:ss" text, the hour not yet checked against either clock.
struct Fields {
    std::int64_t dayStart = 0; ///< seconds of the date's midnight
    int hour = 0;
    std::int64_t minuteAndSecond = 0; ///< seconds past the hour
};

std::optional<Fields> ParseFields(std::string_view text) {
    // The length is tested first, and short-circuiting then keeps the fixed index reads inside the
    // text.
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto month = Digits(text, 0, 2), day = Digits(text, 3, 2), year = Digits(text, 6, 4);
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (!month || !day || !year || !hour || !minute || !second) return std::nullopt;
    if (*year < 1 || *minute > 59 || *second > 59) return std::nullopt;
    const year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                              std::chrono::day{static_cast<unsigned>(*day)}};
    // Rejects dates that have valid digits but do not exist, such as 02/30 or month 13.
    if (!date.ok()) return std::nullopt;
    const std::int64_t dayNumber = sys_days{date}.time_since_epoch().count();
    return Fields{dayNumber * secondsPerDay, *hour, *minute * 60 + *second};
}

} // namespace

std::string FormatRewardTime(std::int64_t localSeconds) {
    const Civil c = ToCivil(localSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(c.date.month()),
                  static_cast<unsigned>(c.date.day()), static_cast<int>(c.date.year()),
                  static_cast<int>(c.secondOfDay / 3600), static_cast<int>(c.secondOfDay / 60 % 60),
                  static_cast<int>(c.secondOfDay % 60));
    return text;
}

std::optional<std::int64_t> ParseRewardTime(std::string_view text) {
    const std::optional<Fields> f = ParseFields(text);
    if (!f || f->hour > 23) return std::nullopt;
    // For example, "01/02/1970 01:00:05" is day number 1, so 86400 + 3600 + 5 = 90005.
    return f->dayStart + f->hour * std::int64_t{3600} + f->minuteAndSecond;
}

std::optional<RewardTimeReadings> ParseTwelveHourRewardTime(std::string_view text) {
    const std::optional<Fields> f = ParseFields(text);
    if (!f || f->hour > 23) return std::nullopt;
    if (f->hour == 0 || f->hour > 12) {
        const std::int64_t only = f->dayStart + f->hour * std::int64_t{3600} + f->minuteAndSecond;
        return RewardTimeReadings{only, only};
    }
    // The remainder turns hour 12 into 0: "12:30:00" reads as 00:30 or 12:30, and "03:00:00" as
    // 03:00 or 15:00.
    const std::int64_t morning = f->dayStart + (f->hour % 12) * std::int64_t{3600} + f->minuteAndSecond;
    return RewardTimeReadings{morning, morning + secondsPerDay / 2};
}

std::int64_t TrustedReading(const RewardTimeReadings& readings, std::int64_t now, std::int64_t countLength) {
    // A count cannot have started in the future (unless the clock was set back, when nothing tells the readings
    // apart): only then is the later reading ruled out.
    const bool laterPossible = readings.later - countLength <= now;
    const bool earlierPossible = readings.earlier - countLength <= now;
    // With a count length of 0 and now at 10:00, readings of 03:00 and 15:00 give 03:00, because
    // 15:00 is still ahead. At 16:00 both are possible and 15:00 wins.
    return !laterPossible && earlierPossible ? readings.earlier : readings.later;
}

std::int32_t DayOfMonth(std::int64_t localSeconds) {
    return static_cast<std::int32_t>(static_cast<unsigned>(ToCivil(localSeconds).date.day()));
}

} // namespace Quorvane::DailyLoginReward
