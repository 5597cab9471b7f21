#pragma once
// Multicast events and multicast predicates (vetoes).
//
//   class Rifle : public Weapon {
//   public:
//       Event<int> OnFireCallback;          // raised with the rounds left
//       Predicate<> CanFireCallback;        // any handler may veto a shot
//   };
//   rifle.OnFireCallback.Add(hud, &Hud::ShowAmmo);   // ends by itself when `hud` is destroyed
//   rifle.OnFireCallback.Raise(rounds);
//
// Raising walks the subscriptions as they were when the raise began:
//   - handlers run in subscription order;
//   - a handler removed during a raise (by itself, by another handler, by Clear or RemoveAll) is not called
//     after its removal, in this raise or any enclosing one;
//   - a handler added during a raise is not called before the next raise (a raise started from inside a handler
//     is a next raise: it sees what was added before it began);
//   - an owned subscription whose owner has been destroyed is dropped when met, so no handler ever runs on a
//     destroyed component (an owner whose destroy was only requested is still alive until the frame ends);
//   - an exception thrown by a handler is logged as an exception and the next handler runs.
// The object holding an event must outlive every raise of it (Object::Destroy is deferred, so this holds unless
// something is destroyed immediately from inside a handler).

#include "platform/core/Component.h"
#include "platform/core/Guard.h"
#include "platform/core/Handle.h"
#include "platform/log/Log.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// Identity of one subscription, for Remove. 0 is never issued ("none").
using SubscriptionId = std::uint64_t;

namespace detail {

/// The subscription list shared by Event and Predicate: handlers of signature R(Args...).
template <class R, class... Args> class MulticastList {
public:
    using Handler = std::function<R(Args...)>;

    MulticastList() = default;
    // Subscriptions belong to one event: copying them along with the object that holds it would bind the
    // copy's listeners twice. Moving is fine while no raise is running.
    MulticastList(const MulticastList&) = delete;
    MulticastList& operator=(const MulticastList&) = delete;
    MulticastList(MulticastList&&) noexcept = default;
    MulticastList& operator=(MulticastList&&) noexcept = default;

    /// Number of handlers each raise passes.
    static constexpr std::size_t kArity = sizeof...(Args);

    /// Subscribes `handler` for as long as it is not removed; an empty function is refused with an error and 0.
    SubscriptionId Add(Handler handler) { return Insert(nullptr, std::move(handler)); }
    /// Subscribes `handler` owned by `owner`: the subscription ends by itself once `owner` is destroyed, and
    /// RemoveAll(owner) ends it early.
    SubscriptionId Add(Component& owner, Handler handler) { return Insert(&owner, std::move(handler)); }
    /// Subscribes a member function of `owner` (of its class or a base of it), owned by `owner`.
    template <class T, class Method>
    requires std::derived_from<T, Component> && std::is_member_function_pointer_v<Method> &&
        std::is_invocable_r_v<R, Method, T&, Args...>
            SubscriptionId Add(T& owner, Method method) {
        T* self = &owner; // only called while the owner's handle is alive
        return Insert(&owner, Handler([self, method](Args... args) -> R {
            return std::invoke(method, *self, std::forward<Args>(args)...);
        }));
    }

    /// Ends one subscription; false when the id is unknown or already ended.
    bool Remove(SubscriptionId id) {
        for (auto& e : entries_)
            if (e->id == id && !e->removed) {
                Retire(*e);
                Compact();
                return true;
            }
        return false;
    }
    /// Ends every subscription owned by `owner`; returns how many.
    std::size_t RemoveAll(const Object& owner) {
        std::size_t n = 0;
        for (auto& e : entries_)
            if (!e->removed && e->hasOwner && e->owner.Id() == owner.GetId()) {
                Retire(*e);
                ++n;
            }
        Compact();
        return n;
    }
    /// Ends every subscription.
    void Clear() {
        for (auto& e : entries_)
            if (!e->removed) Retire(*e);
        Compact();
    }
    /// Live subscriptions: not removed, and with an owner that still exists (when they have one).
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : entries_)
            n += !e->removed && (!e->hasOwner || e->owner) ? 1u : 0u;
        return n;
    }

protected:
    ~MulticastList() = default;

    /// Calls `call(handler)` for each live handler present when the raise began, in order, until it returns
    /// false. Exceptions from a handler are logged; `call` is then not asked whether to go on (the next one runs).
    template <class Call> void Visit(Call&& call) {
        const std::size_t end = entries_.size();
        ++depth_;
        struct Leave {
            MulticastList& list;
            ~Leave() {
                --list.depth_;
                list.Compact();
            }
        } leave{*this};
        for (std::size_t i = 0; i < end; ++i) {
            // Entries are heap-held, so this one stays put while its handler adds subscriptions.
            Entry& e = *entries_[i];
            if (e.removed) continue;
            if (e.hasOwner && (!e.owner || e.owner->HasBeenDestroyed())) {
                Retire(e);
                continue;
            }
            bool goOn = true;
            Guarded("An event handler", [&] { goOn = call(e.handler); });
            if (!goOn) return;
        }
    }

private:
    struct Entry {
        SubscriptionId id = 0;
        Handle<Component> owner;
        bool hasOwner = false;
        bool removed = false;
        Handler handler;
    };

    SubscriptionId Insert(Component* owner, Handler handler) {
        if (!handler) {
            Log::Error("Event::Add: the handler is empty; nothing was subscribed.");
            return 0;
        }
        auto e = std::make_unique<Entry>();
        e->id = nextId_++;
        e->owner = owner;
        e->hasOwner = owner != nullptr;
        e->handler = std::move(handler);
        const SubscriptionId id = e->id;
        entries_.push_back(std::move(e));
        return id;
    }
    void Retire(Entry& e) {
        e.removed = true;
        dirty_ = true;
    }
    /// Frees removed entries, but never while a raise runs: a running handler's entry must stay where it is.
    void Compact() {
        if (depth_ > 0 || !dirty_) return;
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
        dirty_ = false;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    SubscriptionId nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

} // namespace detail

/// A multicast event: every live handler is called with the arguments, in subscription order.
template <class... Args> class Event : public detail::MulticastList<void, Args...> {
public:
    /// Calls the handlers (see the top of this file for what changes during a raise do). Re-entrant.
    void Raise(Args... args) {
        this->Visit([&](const auto& handler) {
            handler(args...); // each handler gets the caller's values, never a moved-from one
            return true;
        });
    }
    /// Same as Raise.
    void operator()(Args... args) { Raise(args...); }
};

/// A multicast predicate, for vetoes: Evaluate is true unless a handler says false.
template <class... Args> class Predicate : public detail::MulticastList<bool, Args...> {
public:
    /// True when there are no handlers or all return true. Stops at the first false: the handlers after it do
    /// not run. A handler that throws is logged and counts as no answer (the next one is asked).
    bool Evaluate(Args... args) {
        bool result = true;
        this->Visit([&](const auto& handler) {
            result = handler(args...);
            return result;
        });
        return result;
    }
};

} // namespace engine
