/*
 * Repeats write on the unwritten tail of the view until it is empty.
 */
#include "platform/log/WriteAll.h"

#include <cerrno>
#include <cstddef>

#include <unistd.h>

namespace engine {

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            // A signal interrupted before any byte was written, so retry unchanged.
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace engine
