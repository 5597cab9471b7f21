#pragma once
// The daily calendar's moments: local wall-clock seconds (as engine::Device::LocalNowSeconds reports them) and
// their text form in the calendar file.
//
// The text form is "MM/dd/yyyy HH:mm:ss" with the hour on the 24-hour clock (00 to 23). Calendar files written
// before that kept the same form with the hour on the 12-hour clock (01 to 12) and no morning or afternoon marker,
// so such a text stands for two moments 12 hours apart; ParseTwelveHourRewardTime gives both and TrustedReading
// picks one. The separators are always '/' and ':', whatever the device's language.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvane::DailyLoginReward {

/// Seconds in one day.
inline constexpr std::int64_t secondsPerDay = 86'400;

/// "MM/dd/yyyy HH:mm:ss" (24-hour clock) of local wall-clock seconds since 1970-01-01 00:00:00; years outside 1
/// to 9999 are clamped into that range.
std::string FormatRewardTime(std::int64_t localSeconds);

/// The local wall-clock seconds of a "MM/dd/yyyy HH:mm:ss" text (hour 00 to 23); nothing when the text has another
/// shape or names no real date or time.
std::optional<std::int64_t> ParseRewardTime(std::string_view text);

/// The moments a text of the old 12-hour form may stand for, earliest first.
struct RewardTimeReadings {
    std::int64_t earlier = 0; ///< the morning reading of an hour 01 to 12 (12 is midnight)
    std::int64_t later = 0;   ///< 12 hours after `earlier`; equal to it when the hour allows one reading only
};

/// The readings of a "MM/dd/yyyy hh:mm:ss" text written without a clock marker: an hour 01 to 12 gives a morning
/// and an afternoon reading; 00 (midnight) and 13 to 23, which no 12-hour writer makes, give one reading. Nothing
/// when the text has another shape or names no real date or time.
std::optional<RewardTimeReadings> ParseTwelveHourRewardTime(std::string_view text);

/// Which reading of an ambiguous moment to trust, so that what it unlocks never unlocks early: the later one,
/// unless the count that ends at it (lasting `countLength` seconds, 0 when the moment is itself the start) could
/// only have started after `now` while the earlier reading's could have started by then. With the clock set back
/// before both starts, the later one.
std::int64_t TrustedReading(const RewardTimeReadings& readings, std::int64_t now, std::int64_t countLength);

/// The day of the month (1 to 31) of local wall-clock seconds.
std::int32_t DayOfMonth(std::int64_t localSeconds);

} // namespace Quorvane::DailyLoginReward
