#pragma once
// What would otherwise be process-wide: the settings start-up gives the facilities (the data folder, the preference
// store, the device services, the texture and mesh loaders, the asset folders of clips and fonts, the audio device
// choice, whether queries hit triggers, the target frame rate, the data files' asset database, ...) and the game's
// running counters. Each engine has one context and every value in it starts from its default, so an engine made in
// a test starts clean and leaves nothing behind.
//
// A facility declares each such value once, as a PerEngine<T> (a static or a namespace-scope object), and reads it
// through Get(): that is the current engine's value, or the process's own while no engine lives (code run outside
// any engine, such as a storage test or the command-line validator before its engine exists).

#include <concepts>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace engine {

class EngineContext {
public:
    EngineContext() = default;
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    /// The current engine's context; while no engine lives, the process's own.
    static EngineContext& Current();

    /// The value kept under `key`, made with `make()` (a std::shared_ptr<T>) the first time it is asked for.
    /// References stay valid for the context's life.
    template <class T, class Make> T& Slot(const void* key, Make&& make) {
        const std::lock_guard lock(mutex_);
        auto it = slots_.find(key);
        if (it == slots_.end()) it = slots_.emplace(key, std::shared_ptr<void>(make())).first;
        return *static_cast<T*>(it->second.get());
    }

private:
    std::mutex mutex_;
    std::unordered_map<const void*, std::shared_ptr<void>> slots_;
};

/// A value kept per engine, starting in every engine's context from the value given here (or T's default).
/// Reads and writes go to the current context, so code keeps the form of a static: `Physics::queriesHitTriggers =
/// false;`, `++GamePlayDataManager::totalKills;`.
template <class T> class PerEngine {
public:
    PerEngine() requires std::default_initializable<T>
    = default;
    explicit PerEngine(T initial) requires std::copy_constructible<T> : initial_(std::move(initial)) {}
    PerEngine(const PerEngine&) = delete;
    PerEngine& operator=(const PerEngine&) = delete;

    /// The current context's value.
    T& Get() const { return Get(EngineContext::Current()); }
    /// The value in a given context.
    T& Get(EngineContext& context) const {
        const std::optional<T>& initial = initial_;
        return context.Slot<T>(this, [&initial] {
            if constexpr (std::is_copy_constructible_v<T>)
                if (initial) return std::make_shared<T>(*initial);
            (void)initial; // a value that cannot be copied always starts from its default
            return std::make_shared<T>();
        });
    }

    operator T&() const { return Get(); } // NOLINT(google-explicit-constructor)
    T* operator->() const { return &Get(); }
    template <class U>
    requires std::assignable_from<T&, U&&> PerEngine& operator=(U&& value) {
        Get() = std::forward<U>(value);
        return *this;
    }
    PerEngine& operator+=(const T& value) {
        Get() += value;
        return *this;
    }
    PerEngine& operator-=(const T& value) {
        Get() -= value;
        return *this;
    }
    T& operator++() { return ++Get(); }
    T& operator--() { return --Get(); }
    T operator++(int) { return Get()++; }
    T operator--(int) { return Get()--; }

private:
    std::optional<T> initial_;
};

} // namespace engine
