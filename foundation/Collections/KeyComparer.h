#pragma once
// How the serializable collections tell keys apart: a hash and an equality test, chosen when a collection is made.
// The default compares engine references by the identity of what they point at (a handle to a destroyed object
// keeps its own identity, so it never merges with another dead one), enums by value, types with a GetHashCode()
// member through it and operator==, and everything else through std::hash and operator==.

#include "platform/core/Handle.h"
#include "platform/serialization/AssetRef.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace VeloranFPSRuntime::CoreModules::Serialization::Collections {

namespace detail {
template <class T> struct IsHandle : std::false_type {};
template <class U> struct IsHandle<engine::Handle<U>> : std::true_type {};
template <class T> struct IsAssetRef : std::false_type {};
template <class U> struct IsAssetRef<engine::AssetRef<U>> : std::true_type {};

inline std::size_t HashObjectId(engine::ObjectId id) {
    return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(id.index) << 32) | id.generation);
}
} // namespace detail

/// The default hash of a key type (see the top of this file).
template <class T> std::size_t DefaultKeyHash(const T& value) {
    if constexpr (detail::IsHandle<T>::value)
        return detail::HashObjectId(value.Id());
    else if constexpr (detail::IsAssetRef<T>::value)
        return std::hash<const void*>{}(static_cast<const void*>(value.Get()));
    else if constexpr (std::is_enum_v<T>)
        return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (requires { value.GetHashCode(); })
        return static_cast<std::size_t>(value.GetHashCode());
    else
        return std::hash<T>{}(value);
}

/// The default equality of a key type (see the top of this file).
template <class T> bool DefaultKeyEquals(const T& a, const T& b) {
    if constexpr (detail::IsHandle<T>::value)
        return a.Id() == b.Id();
    else
        return a == b;
}

/// A hash and the equality that goes with it: keys that compare equal must hash equal.
template <class T> struct KeyComparer {
    std::function<std::size_t(const T&)> hash;
    std::function<bool(const T&, const T&)> equals;

    /// The comparer collections use when none is given.
    static KeyComparer Default() { return {&DefaultKeyHash<T>, &DefaultKeyEquals<T>}; }
};

} // namespace VeloranFPSRuntime::CoreModules::Serialization::Collections
