/*
 * Moves an oversized log aside by renaming it, so it has to run before the run opens its log.
 */
#include "app/LogFile.h"

#include "platform/log/Log.h"

#include <system_error>

namespace tessaryn {

bool RotateLogFile(const std::filesystem::path& log, std::uintmax_t limit) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(log, error);
    // A failed query, as for a missing file, gives no usable size, so the error is tested first.
    if (error || size <= limit) return true; // none yet, or small enough
    std::filesystem::path old = log;
    old += ".1";
    std::filesystem::rename(log, old, error);
    if (error) {
        engine::Log::Warning("The log file \"{0}\" ({1} bytes) could not be moved to \"{2}\": {3}; it grows on",
                             log.string(), size, old.string(), error.message());
        return false;
    }
    return true;
}

} // namespace tessaryn
