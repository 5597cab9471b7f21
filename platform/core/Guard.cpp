/*
 * Rethrows the exception being handled to sort it by type, so a single catch-all handler can still
 * report a reason.
 */
#include "platform/core/Guard.h"

#include <exception>

namespace engine::detail {

std::string CaughtExceptionReason() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

} // namespace engine::detail
