#pragma once
// The game's log file in the data folder: it is appended to run after run, so it is kept to a bounded size.

#include <cstdint>
#include <filesystem>

namespace tessaryn {

/// Above this size a log file is moved aside when a run starts.
inline constexpr std::uintmax_t kLogFileLimit = 1024 * 1024;

/// When `log` holds more than `limit` bytes, moves it to "<log>.1" (replacing an older one), so a new run starts a
/// new file and at most the last two are kept. False when it was too large and could not be moved (reported on
/// the log's standard error output); true otherwise.
bool RotateLogFile(const std::filesystem::path& log, std::uintmax_t limit);

} // namespace tessaryn
