#pragma once
// Methods and events callable by name, without language reflection. Each class lists them in its one registration
// function, beside its fields:
//
//   static void RegisterType() {
//       auto t = TESS_REGISTER_TYPE(Rifle, Weapon, VeloranFPSRuntime::WeaponModules);
//       TESS_FIELD(t, damage);
//       TESS_EVENT(t, OnFireCallback);             // a member Event<...>, public
//       TESS_EVENT_INTERNAL(t, OnReloadCallback);  // not listed unless non-public events are asked for
//       TESS_METHOD(t, Fire);                      // a member function, public
//       TESS_METHOD_INTERNAL(t, ResetState);
//       TESS_STATIC_METHOD(t, Help, {"Command"});  // a static function with attributes
//   }
//
// Overloads cannot be named by the macros (the name alone is ambiguous); register each with RegisterMethod and a
// static_cast to its exact signature. Public or not is what the registration says, whatever the C++ access is;
// registering inside the class gives the registration access to private members.
//
// Parameters must be passed by value or const reference and be one of Value's plain types, or a pointer to an
// engine object class. Return values of those types come back as a Value; any other result is discarded (the
// call still runs) and comes back as none.
//
// Registration happens at start-up, on one thread; look-ups are read-only afterwards.

#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Value.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

/// Whether a registered method or event is listed for designers (public) or only for code that asks (non-public).
enum class Access { Public, NonPublic };

namespace detail {
struct ReflectionAccess;
}

/// A method registered for calls by name.
struct MethodInfo {
    std::string name;
    /// Exact parameter types, decayed; for an object pointer the pointee class (a `const Light*` is Light).
    std::vector<std::type_index> parameterTypes;
    /// The decayed return type (typeid(void) when none); for an object pointer the pointee class.
    std::type_index returnType = typeid(void);
    bool isStatic = false;
    bool isPublic = true;
    std::vector<std::string> attributes;
    /// The type whose registration function registered it (not owned).
    const TypeInfo* owner = nullptr;

    /// True when the parameters are exactly these types, in this order.
    bool Accepts(std::span<const std::type_index> types) const;
    bool HasAttribute(std::string_view attribute) const;

    /// Calls the method on `target` (ignored for a static method) with `args` unpacked into the real parameters.
    /// Refused, with an error naming the type, the method and the fault, and none returned, when the argument
    /// count or an argument's exact type differs, or when an instance method has no target or a target of another
    /// class. Exceptions thrown by the method reach the caller.
    Value Invoke(Object* target, std::span<const Value> args) const;

private:
    friend struct detail::ReflectionAccess;
    // Unchecked: only reached through Invoke.
    std::function<Value(Object* target, std::span<const Value> args)> call_;
    bool (*isTarget_)(const Object& target) = nullptr;
};

/// An event member (an Event<...>) registered for binding by name.
struct EventInfo {
    std::string name;
    /// Number of arguments the event passes to its handlers.
    std::size_t arity = 0;
    /// The handlers' parameter types, decayed.
    std::vector<std::type_index> parameterTypes;
    /// typeid(Event<Args...>), for typed access.
    std::type_index eventType = typeid(void);
    bool isPublic = true;
    /// The type whose registration function registered it (not owned).
    const TypeInfo* owner = nullptr;

    /// Adds to this event of `target` a handler that ignores the event's arguments and calls `callback`. With a
    /// `listener`, the subscription is owned by it and ends when it is destroyed (use the component whose code the
    /// callback runs). False, with nothing added, when `target` is not of the owning class or the callback is empty.
    bool Subscribe(Object& target, std::function<void()> callback, Component* listener = nullptr) const;

    /// The event itself on `target` when its arguments are exactly Args, else nullptr.
    template <class... Args> Event<Args...>* Get(Object& target) const {
        if (eventType != typeid(Event<Args...>) || !address_) return nullptr;
        return static_cast<Event<Args...>*>(address_(target));
    }

private:
    friend struct detail::ReflectionAccess;
    std::function<bool(Object& target, std::function<void()> callback, Component* listener)> subscribe_;
    std::function<void*(Object& target)> address_; // nullptr when the target is not of the owning class
};

/// The registry of methods and events by type, beside TypeRegistry. Every list goes base classes first, each
/// level in registration order.
class Reflection {
public:
    /// Stores a method of `type`. A second registration of the same name and parameter types on the same type
    /// (a registration function run twice) returns the first entry. Used by RegisterMethod.
    static const MethodInfo* Add(const TypeInfo& type, MethodInfo method);
    /// Stores an event of `type`; a second one of the same name on the same type returns the first. Used by
    /// RegisterEvent.
    static const EventInfo* Add(const TypeInfo& type, EventInfo event);

    /// The method of that exact, case-sensitive name and exact parameter types on `type` or a base. When several
    /// levels register it, the one highest up (nearest the root) wins: a method registered again by a subclass
    /// is an override, and the base's entry reaches the override anyway through virtual dispatch, so the answer
    /// does not depend on which subclasses re-register, and a binding made against a base keeps its signature
    /// and attributes for every subclass. (A non-virtual method hiding a base one is thus not reached by name.)
    static const MethodInfo* FindMethod(const TypeInfo& type, std::string_view name,
                                        const std::vector<std::type_index>& parameterTypes);
    /// Every method of `type` and its bases, static and non-public ones included.
    static std::vector<const MethodInfo*> Methods(const TypeInfo& type);
    /// The events of `type` and its bases; non-public ones only when asked for.
    static std::vector<const EventInfo*> Events(const TypeInfo& type, bool includeNonPublic);
    /// Every event of that exact, case-sensitive name on `type` and its bases (a subclass may declare its own
    /// event under a base's name; both are listed).
    static std::vector<const EventInfo*> FindEvents(const TypeInfo& type, std::string_view name, bool includeNonPublic);
    /// The static methods of every registered type that carry `attribute` (exact, case-sensitive), in type
    /// registration order; non-public ones included.
    static std::vector<const MethodInfo*> StaticMethodsWithAttribute(std::string_view attribute);

    /// A readable name for a type in messages: "int", "float", "string", "Vector3", a registered class's name, or
    /// the compiler's name.
    static std::string TypeName(std::type_index type);
};

namespace detail {

template <class M> struct MethodTraits;
template <class R, class C, class... P> struct MethodTraits<R (C::*)(P...)> {
    using Class = C;
    using Return = R;
    using Params = std::tuple<P...>;
    static constexpr bool isStatic = false;
};
template <class R, class C, class... P> struct MethodTraits<R (C::*)(P...) const> : MethodTraits<R (C::*)(P...)> {};
template <class R, class C, class... P> struct MethodTraits<R (C::*)(P...) noexcept> : MethodTraits<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct MethodTraits<R (C::*)(P...) const noexcept> : MethodTraits<R (C::*)(P...)> {};
template <class R, class... P> struct MethodTraits<R (*)(P...)> {
    using Class = void;
    using Return = R;
    using Params = std::tuple<P...>;
    static constexpr bool isStatic = true;
};
template <class R, class... P> struct MethodTraits<R (*)(P...) noexcept> : MethodTraits<R (*)(P...)> {};

/// The type a parameter or result is recorded as (and that a matching Value reports).
template <class P> std::type_index RecordedType() {
    using D = std::decay_t<P>;
    if constexpr (ObjectPointerType<D>)
        return typeid(std::remove_cv_t<std::remove_pointer_t<D>>);
    else
        return typeid(D);
}

template <class P> constexpr bool IsPassableParameter() {
    using D = std::decay_t<P>;
    const bool readOnly =
        !std::is_reference_v<P> || (std::is_lvalue_reference_v<P> && std::is_const_v<std::remove_reference_t<P>>);
    return readOnly && (PlainValueType<D> || ObjectPointerType<D>);
}

/// The argument as the parameter wants it. Only called once its exact type has been checked.
template <class P> decltype(auto) Unpack(const Value& v) {
    using D = std::decay_t<P>;
    if constexpr (ObjectPointerType<D>) {
        using C = std::remove_pointer_t<D>;
        Object* o = v.GetObject();
        if constexpr (requires { static_cast<C*>(std::declval<Object*>()); })
            return static_cast<C*>(o);
        else
            return dynamic_cast<C*>(o); // reached through a virtual base
    } else {
        return static_cast<const D&>(*v.TryGet<D>());
    }
}

template <class R> Value ToValue(R&& result) {
    using D = std::decay_t<R>;
    if constexpr (PlainValueType<D> || ObjectPointerType<D>)
        return Value(static_cast<D>(result));
    else
        return Value(); // not representable: the call ran, its result is dropped
}

template <class T, class M, class... P, std::size_t... I>
Value Call(M method, Object* target, std::span<const Value> args, std::index_sequence<I...>) {
    using R = typename MethodTraits<M>::Return;
    auto run = [&]() -> decltype(auto) {
        if constexpr (MethodTraits<M>::isStatic)
            return method(Unpack<P>(args[I])...);
        else
            return std::invoke(method, *static_cast<T*>(target), Unpack<P>(args[I])...);
    };
    if constexpr (std::is_void_v<R>) {
        run();
        return Value();
    } else {
        return ToValue<R>(run());
    }
}

struct ReflectionAccess {
    template <class T, class M, class... P> static void SetCall(MethodInfo& info, M method) {
        info.call_ = [method](Object* target, std::span<const Value> args) {
            return Call<T, M, P...>(method, target, args, std::index_sequence_for<P...>{});
        };
        info.isTarget_ = [](const Object& target) { return dynamic_cast<const T*>(&target) != nullptr; };
    }
    template <class T, class M, class... Args> static void SetEvent(EventInfo& info, Event<Args...> M::*member) {
        info.subscribe_ = [member](Object& target, std::function<void()> callback, Component* listener) {
            T* t = dynamic_cast<T*>(&target);
            if (!t || !callback) return false;
            auto ignoringArgs = [cb = std::move(callback)](const auto&...) { cb(); };
            Event<Args...>& e = t->*member;
            if (listener)
                e.Add(*listener, ignoringArgs);
            else
                e.Add(ignoringArgs);
            return true;
        };
        info.address_ = [member](Object& target) -> void* {
            T* t = dynamic_cast<T*>(&target);
            return t ? &(t->*member) : nullptr;
        };
    }
};

template <class T, class M, class... P> void SetUpMethod(MethodInfo& info, M method, std::tuple<P...>*) {
    static_assert((IsPassableParameter<P>() && ...),
                  "a method called by name takes Value's plain types or object pointers, by value or const&");
    (info.parameterTypes.push_back(RecordedType<P>()), ...);
    ReflectionAccess::SetCall<T, M, P...>(info, method);
}

/// Identity functions that let the macros refuse a static function for a member one and the other way round.
template <class M> constexpr M MemberFunction(M m) {
    static_assert(std::is_member_function_pointer_v<M>,
                  "TESS_METHOD registers member functions; use TESS_STATIC_METHOD for static ones");
    return m;
}
template <class M> constexpr M StaticFunction(M m) {
    static_assert(std::is_pointer_v<M> && std::is_function_v<std::remove_pointer_t<M>>,
                  "TESS_STATIC_METHOD registers static functions; use TESS_METHOD for member ones");
    return m;
}

} // namespace detail

/// Registers `method` (a member function of T or of a base of T, or a static function) under `name`.
/// Returns the stored entry, or nullptr (with an error) for an empty name.
template <class T, class M>
const MethodInfo* RegisterMethod(TypeBuilder<T>& builder, std::string name, M method, Access access,
                                 std::vector<std::string> attributes = {}) {
    using Traits = detail::MethodTraits<M>;
    if constexpr (!Traits::isStatic)
        static_assert(std::is_base_of_v<typename Traits::Class, T>, "the method belongs to another class");
    MethodInfo info;
    info.name = std::move(name);
    info.returnType = detail::RecordedType<typename Traits::Return>();
    info.isStatic = Traits::isStatic;
    info.isPublic = access == Access::Public;
    info.attributes = std::move(attributes);
    detail::SetUpMethod<T>(info, method, static_cast<typename Traits::Params*>(nullptr));
    return Reflection::Add(builder.Info(), std::move(info));
}

/// Registers the event member `member` (an Event<Args...> of T or of a base of T) under `name`.
/// Returns the stored entry, or nullptr (with an error) for an empty name.
template <class T, class M, class... Args>
const EventInfo* RegisterEvent(TypeBuilder<T>& builder, std::string name, Event<Args...> M::*member, Access access) {
    static_assert(std::is_base_of_v<M, T>, "the event belongs to another class");
    EventInfo info;
    info.name = std::move(name);
    info.arity = sizeof...(Args);
    (info.parameterTypes.push_back(typeid(std::decay_t<Args>)), ...);
    info.eventType = typeid(Event<Args...>);
    info.isPublic = access == Access::Public;
    detail::ReflectionAccess::SetEvent<T>(info, member);
    return Reflection::Add(builder.Info(), std::move(info));
}

} // namespace engine

// The member's own name is used, so it is never typed twice. Attributes, where allowed, follow as a braced list.
#define TESS_REFLECTED_TYPE(builder) std::remove_reference_t<decltype(builder)>::Type
/// Registers a public event member.
#define TESS_EVENT(builder, member)                                                                                    \
    ::engine::RegisterEvent(builder, #member, &TESS_REFLECTED_TYPE(builder)::member, ::engine::Access::Public)
/// Registers a non-public event member.
#define TESS_EVENT_INTERNAL(builder, member)                                                                           \
    ::engine::RegisterEvent(builder, #member, &TESS_REFLECTED_TYPE(builder)::member, ::engine::Access::NonPublic)
/// Registers a public member function, optionally with attributes: TESS_METHOD(t, Fire, {"Cheat"}).
#define TESS_METHOD(builder, method, ...)                                                                              \
    ::engine::RegisterMethod(builder, #method,                                                                         \
                             ::engine::detail::MemberFunction(&TESS_REFLECTED_TYPE(builder)::method),                  \
                             ::engine::Access::Public __VA_OPT__(, ) __VA_ARGS__)
/// Registers a non-public member function, optionally with attributes.
#define TESS_METHOD_INTERNAL(builder, method, ...)                                                                     \
    ::engine::RegisterMethod(builder, #method,                                                                         \
                             ::engine::detail::MemberFunction(&TESS_REFLECTED_TYPE(builder)::method),                  \
                             ::engine::Access::NonPublic __VA_OPT__(, ) __VA_ARGS__)
/// Registers a public static function, optionally with attributes: TESS_STATIC_METHOD(t, Help, {"Command"}).
#define TESS_STATIC_METHOD(builder, function, ...)                                                                     \
    ::engine::RegisterMethod(builder, #function,                                                                       \
                             ::engine::detail::StaticFunction(&TESS_REFLECTED_TYPE(builder)::function),                \
                             ::engine::Access::Public __VA_OPT__(, ) __VA_ARGS__)
