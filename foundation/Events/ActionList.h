#pragma once
// A designer action list: the calls a designer stored on a component (persistent calls, part of its data) plus
// listeners that code adds at run time. Invoking it runs the stored calls in order, then the listeners. Copies
// (Instantiate, data loads) take the stored calls only: run-time listeners belong to the list they were added to.

#include "foundation/Events/PersistentCall.h"

#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Value.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace VeloranFPSRuntime::CoreModules {

/// Args are the values the list is invoked with: plain types of engine::Value or engine object pointers, which
/// stored calls in Dynamic mode pass on.
template <class... Args> class ActionList {
public:
    /// The stored calls, in order.
    std::vector<PersistentCall> calls;

    ActionList() = default;
    ActionList(const ActionList& other) : calls(other.calls) {}
    ActionList& operator=(const ActionList& other) {
        calls = other.calls;
        return *this;
    }
    ActionList(ActionList&&) noexcept = default;
    ActionList& operator=(ActionList&&) noexcept = default;

    /// Adds a run-time listener; returns its id for RemoveListener (0 when the function is empty).
    engine::SubscriptionId AddListener(std::function<void(Args...)> listener) {
        return listeners_.Add(std::move(listener));
    }
    /// Removes one run-time listener; false when the id is unknown or already removed.
    bool RemoveListener(engine::SubscriptionId id) { return listeners_.Remove(id); }
    /// Removes every run-time listener; the stored calls stay.
    void RemoveAllListeners() { listeners_.Clear(); }
    /// Number of run-time listeners.
    std::size_t GetListenerCount() const { return listeners_.Count(); }

    /// Runs the stored calls in order, then the run-time listeners.
    void Invoke(Args... args) const {
        if (!calls.empty()) {
            const std::array<engine::Value, sizeof...(Args)> values{engine::Value(args)...};
            // By index over the calls present now: a called method may change the list.
            const std::size_t count = calls.size();
            for (std::size_t i = 0; i < count && i < calls.size(); ++i)
                calls[i].Invoke(values);
        }
        listeners_.Raise(args...);
    }

    /// Registers the stored field `calls` of this instantiation, which its owner registers as a record:
    /// ActionList<>::RegisterFields(TESS_REGISTER_TYPE(ActionList<>, engine::NoBase, VeloranFPSRuntime::CoreModules)).
    static void RegisterFields(engine::TypeBuilder<ActionList> t) { TESS_FIELD(t, calls); }

private:
    // Raising does not change the list's data, so a const list can be invoked.
    mutable engine::Event<Args...> listeners_;
};

} // namespace VeloranFPSRuntime::CoreModules
