#pragma once
// The daily calendar's moments: local wall-clock seconds (as engine::Device::LocalNowSeconds reports them) and
// their text form "MM/dd/yyyy hh:mm:ss" in the calendar file.
//
// The text form keeps the hour on the 12-hour clock (01 to 12) without a morning or afternoon marker, as the
// calendar file has always been written; the reader takes every such hour as a morning one (12 is midnight), so a
// moment written in the afternoon reads back 12 hours earlier. The separators are always '/' and ':', whatever
// the device's language.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvane::DailyLoginReward {

/// Seconds in one day.
inline constexpr std::int64_t secondsPerDay = 86'400;

/// "MM/dd/yyyy hh:mm:ss" of local wall-clock seconds since 1970-01-01 00:00:00; years outside 1 to 9999 are
/// clamped into that range.
std::string FormatRewardTime(std::int64_t localSeconds);

/// The local wall-clock seconds of a "MM/dd/yyyy hh:mm:ss" text (hour 00 to 12, 12 and 00 both midnight);
/// nothing when the text has another shape or names no real date or time.
std::optional<std::int64_t> ParseRewardTime(std::string_view text);

/// The day of the month (1 to 31) of local wall-clock seconds.
std::int32_t DayOfMonth(std::int64_t localSeconds);

} // namespace Quorvane::DailyLoginReward
