#pragma once
// Writing a whole buffer to a file descriptor. It lives with the log because the log is the lowest layer that
// writes files; storage uses it too.

#include <string_view>

namespace engine {

/// Writes all of `data` to `fd`, carrying on after short writes and interrupted calls. False on any other failure,
/// with errno telling why; the file may then hold part of the data. The descriptor stays the caller's.
bool WriteAll(int fd, std::string_view data);

} // namespace engine
