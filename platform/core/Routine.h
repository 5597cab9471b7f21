#pragma once
// Per-frame routines as C++20 coroutines.
//
//   Routine Blink(Light& l) {
//       for (;;) {
//           l.Toggle();
//           co_await WaitForSeconds(0.5f);
//       }
//   }
//
// A routine is started on a behaviour (Behaviour::StartRoutine); its first segment runs inside the start call
// and every later one when what it waits for has happened. A routine that is stopped, or whose owner's object
// is deactivated or destroyed, is ended where it waits and runs no more of its code.

#include "platform/core/Object.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Scheduler;

/// Identity of a started routine; reads as not running once the routine ended or was stopped.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNone() const { return index == 0; }
    /// True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    friend bool operator==(RoutineHandle a, RoutineHandle b) = default;
};

/// A wait object that the scheduler polls once per frame: the first time when a routine starts waiting on it,
/// then once per frame after the per-frame step. MoveNext returns true to keep waiting.
class CustomWait {
public:
    virtual ~CustomWait() = default;
    virtual bool MoveNext() = 0;
};

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    Seconds,         ///< scaled time
    SecondsRealtime, ///< unscaled time since start-up
    FixedStep,
    EndOfFrame,
    Until,
    While,
    Custom,
    Routine, ///< another routine's end
};

struct WaitSpec {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> predicate;
    CustomWait* custom = nullptr;
    std::shared_ptr<CustomWait> ownedCustom; ///< keeps a temporary wait object alive while it is waited on
    RoutineHandle routine;
};

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        RoutineHandle self;
        WaitSpec wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(handle_); }
    /// Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    /// Awaiting an unstarted routine runs it as a nested step of the awaiting one: it starts at once,
    /// the awaiting routine goes on when it ends, and stopping the awaiting routine also ends it.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.IsValid(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Routine::NestedAwaiter Routine::operator co_await() && {
    return NestedAwaiter{std::move(*this)};
}

namespace detail {
/// Awaiter that hands a wait to the scheduler. The scheduler files it when the routine suspends.
struct WaitAwaiter {
    WaitSpec spec;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
inline WaitAwaiter MakeWait(WaitKind kind, double seconds = 0.0) {
    WaitSpec s;
    s.kind = kind;
    s.seconds = seconds;
    return {std::move(s)};
}
} // namespace detail

/// Resumes in the next frame, after the per-frame step.
inline detail::WaitAwaiter NextFrame() {
    return detail::MakeWait(WaitKind::NextFrame);
}
/// Resumes once `seconds` of scaled time have passed (never while the time scale is 0).
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
    return detail::MakeWait(WaitKind::Seconds, seconds);
}
/// Resumes once `seconds` of unscaled time have passed.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return detail::MakeWait(WaitKind::SecondsRealtime, seconds);
}
/// Resumes after the next fixed step (after physics and its contact notifications).
inline detail::WaitAwaiter WaitForFixedUpdate() {
    return detail::MakeWait(WaitKind::FixedStep);
}
/// Resumes at the end of the current frame, after drawing, before deferred destroys.
inline detail::WaitAwaiter WaitForEndOfFrame() {
    return detail::MakeWait(WaitKind::EndOfFrame);
}
/// Resumes in the first frame, from the next one on, in which `condition` holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    auto w = detail::MakeWait(WaitKind::Until);
    w.spec.predicate = std::move(condition);
    return w;
}
/// Resumes in the first frame, from the next one on, in which `condition` no longer holds.
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    auto w = detail::MakeWait(WaitKind::While);
    w.spec.predicate = std::move(condition);
    return w;
}
/// Waits on a wait object that the caller keeps alive.
inline detail::WaitAwaiter WaitFor(CustomWait& wait) {
    auto w = detail::MakeWait(WaitKind::Custom);
    w.spec.custom = &wait;
    return w;
}
/// Waits on a wait object that the routine keeps alive while it waits.
inline detail::WaitAwaiter WaitFor(std::shared_ptr<CustomWait> wait) {
    auto w = detail::MakeWait(WaitKind::Custom);
    w.spec.custom = wait.get();
    w.spec.ownedCustom = std::move(wait);
    return w;
}
/// Waits for a routine that was started on its own; goes on at once when it already ended.
inline detail::WaitAwaiter WaitForRoutine(RoutineHandle routine) {
    auto w = detail::MakeWait(WaitKind::Routine);
    w.spec.routine = routine;
    return w;
}

} // namespace engine
