#pragma once
// The one guard between game code and the frame: a notification, hook, timed call or console command that throws
// is logged and the frame goes on. Whatever is thrown is caught, std::exception or not.

#include "platform/log/Log.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
/// The reason of the exception being handled: what() of a std::exception, else a fixed text. Call only inside a
/// catch block.
std::string CaughtExceptionReason();
} // namespace detail

/// Runs `f` and catches whatever it throws. Returns the reason it failed (see detail::CaughtExceptionReason), or
/// nothing when it returned.
template <class F> std::optional<std::string> Attempt(F&& f) {
    try {
        std::forward<F>(f)();
        return std::nullopt;
    } catch (...) {
        return detail::CaughtExceptionReason();
    }
}

/// Runs `f`; whatever it throws is logged as an exception entry "<what> failed: <reason>" and goes no further.
/// `what` names what ran: text, or a callable giving it, called only on failure (so a hot path builds no
/// string). Returns true when `f` threw.
template <class F, class W> bool Guarded(W&& what, F&& f) {
    std::optional<std::string> reason = Attempt(std::forward<F>(f));
    if (!reason) return false;
    if constexpr (std::is_invocable_v<W>)
        Log::Exception("{0} failed: {1}", std::forward<W>(what)(), *reason);
    else
        Log::Exception("{0} failed: {1}", std::string_view(what), *reason);
    return true;
}

} // namespace engine
