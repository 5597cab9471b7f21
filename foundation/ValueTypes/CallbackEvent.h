#pragma once
// A designer-made binding: the name of an event and the component that raises it, stored as data. At start-up the
// owner subscribes its handler through RegisterCallback, and from then on every raise of that event calls it. The
// event's own arguments never reach the handler; the argument forms hand it the binding's own `arg` fields, read
// when the event fires (so a later SetArg takes effect).
//
// Which events a form can bind: the plain and two-argument forms bind public and non-public events, the
// one-argument form public events only. Events whose handlers take more than three arguments are skipped.
//
// The subscriptions refer to the binding itself, so a binding must stay where it is while its target can raise
// the event: keep it as a field of its owner and pass the owner as `listener`, which ends the subscriptions when
// the owner is destroyed. Nothing else ever unsubscribes them.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeRegistry.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

namespace detail {
/// Subscribes `handler` to every event named exactly `eventName` on the run-time type of `target` and its bases
/// (non-public ones only when asked) whose handlers take at most three arguments. Nothing happens for a missing or
/// destroyed target, an unregistered type or an unknown name. The subscriptions end with `listener` when given.
void SubscribeByName(const engine::Handle<engine::Component>& target, std::string_view eventName, bool includeNonPublic,
                     const std::function<void()>& handler, engine::Component* listener);
} // namespace detail

template <class... TArgs> class CallbackEvent;

/// The plain form: the handler takes no argument.
template <> class CallbackEvent<> {
public:
    /// The component whose event is bound (weak).
    engine::Handle<engine::Component> target;
    /// Exact, case-sensitive name of the event.
    std::string eventName;

    /// Accessors of the fields.
    engine::Component* GetTarget() const { return target.Get(); }
    void SetTarget(engine::Component* value) { target = value; }
    const std::string& GetEventName() const { return eventName; }
    void SetEventName(std::string value) { eventName = std::move(value); }

    /// Keeps `callback` and subscribes to the named events (public and non-public) of `target`.
    void RegisterCallback(std::function<void()> callback, engine::Component* listener = nullptr) {
        callback_ = std::move(callback);
        detail::SubscribeByName(
            target, eventName, true,
            [this] {
                if (callback_) callback_();
            },
            listener);
    }

    /// Registers this form as the record "CallbackEvent" (fields target, eventName).
    static void RegisterType();

private:
    std::function<void()> callback_;
};

/// The one-argument form: the handler gets the binding's `arg`.
template <class TArg> class CallbackEvent<TArg> {
public:
    /// As in the plain form.
    engine::Handle<engine::Component> target;
    std::string eventName;
    /// Handed to the callback at every raise.
    TArg arg{};

    /// Accessors of the fields.
    engine::Component* GetTarget() const { return target.Get(); }
    void SetTarget(engine::Component* value) { target = value; }
    const std::string& GetEventName() const { return eventName; }
    void SetEventName(std::string value) { eventName = std::move(value); }
    const TArg& GetArg() const { return arg; }
    void SetArg(TArg value) { arg = std::move(value); }

    /// Keeps `callback` and subscribes to the named public events of `target`.
    void RegisterCallback(std::function<void(const TArg&)> callback, engine::Component* listener = nullptr) {
        callback_ = std::move(callback);
        detail::SubscribeByName(
            target, eventName, false,
            [this] {
                if (callback_) callback_(arg);
            },
            listener);
    }

    /// Registers the fields (target, eventName, arg) of this instantiation, which its owner registers as a record
    /// for its subclasses to name as their base. TArg must have a field codec (a plain type or a registered record).
    static void RegisterFields(engine::TypeBuilder<CallbackEvent> t) {
        TESS_FIELD(t, target);
        TESS_FIELD(t, eventName);
        TESS_FIELD(t, arg);
    }

private:
    std::function<void(const TArg&)> callback_;
};

/// The two-argument form: the handler gets the binding's `arg1` and `arg2`.
template <class TArg1, class TArg2> class CallbackEvent<TArg1, TArg2> {
public:
    /// As in the plain form.
    engine::Handle<engine::Component> target;
    std::string eventName;
    /// Handed to the callback at every raise, in this order.
    TArg1 arg1{};
    TArg2 arg2{};

    /// Accessors of the fields.
    engine::Component* GetTarget() const { return target.Get(); }
    void SetTarget(engine::Component* value) { target = value; }
    const std::string& GetEventName() const { return eventName; }
    void SetEventName(std::string value) { eventName = std::move(value); }
    const TArg1& GetArg1() const { return arg1; }
    void SetArg1(TArg1 value) { arg1 = std::move(value); }
    const TArg2& GetArg2() const { return arg2; }
    void SetArg2(TArg2 value) { arg2 = std::move(value); }

    /// Keeps `callback` and subscribes to the named events (public and non-public) of `target`.
    void RegisterCallback(std::function<void(const TArg1&, const TArg2&)> callback,
                          engine::Component* listener = nullptr) {
        callback_ = std::move(callback);
        detail::SubscribeByName(
            target, eventName, true,
            [this] {
                if (callback_) callback_(arg1, arg2);
            },
            listener);
    }

    /// Registers the fields (target, eventName, arg1, arg2) of this instantiation; see the one-argument form.
    static void RegisterFields(engine::TypeBuilder<CallbackEvent> t) {
        TESS_FIELD(t, target);
        TESS_FIELD(t, eventName);
        TESS_FIELD(t, arg1);
        TESS_FIELD(t, arg2);
    }

private:
    std::function<void(const TArg1&, const TArg2&)> callback_;
};

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
