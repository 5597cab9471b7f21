#pragma once
// Registers a designer-set value that a UI class keeps behind a getter and a setter, because changing it has to do
// more than store it: mark the cached layout stale, re-parse text, or refuse a bad value.
//
// The entry is an ordinary registered field (same JSON form, same name rules), but reads and copies go through
// the setter, so a value from a file or from Instantiate has exactly the effects the same value set from code has.
// A value the setter refuses is an error of the file at the field's path, and the field keeps what it had.
//
//   Property(t, "sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta, "finite numbers");
//
// References never go through here: Instantiate copies every field before it remaps the references of the copy,
// so a setter handed a reference would act on the original's objects. They stay plain Handle fields.
// Nor do values that a class checks against each other (a slider's range and value): set one member at a time,
// in whatever order a file lists them, a setter would judge a value against the other's stale default. Those
// classes register the plain members and check them together in OnAfterDeserialize.

#include "platform/core/TypeRegistry.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::detail {

/// True for the references a Property must not hold.
template <class V> inline constexpr bool kIsHandle = false;
template <class U> inline constexpr bool kIsHandle<Handle<U>> = true;

/// Calls `set(object, value)`; true unless the setter returned false (a setter returning nothing takes anything).
template <class Set, class T, class V> bool ApplySetter(const Set& set, T& object, V&& value) {
    if constexpr (std::is_void_v<std::invoke_result_t<const Set&, T&, V&&>>) {
        std::invoke(set, object, std::forward<V>(value));
        return true;
    } else {
        return static_cast<bool>(std::invoke(set, object, std::forward<V>(value)));
    }
}

/// Registers `name` on the builder's type, read with `get(const T&)` and set with `set(T&, value)`. `set` returns
/// nothing when it takes every value, or a bool that is false when it refuses one; `expected` then says what it
/// takes, for the message ("expected a positive number, got -1"). Registering a name again replaces the entry.
template <class T, class Get, class Set>
void Property(TypeBuilder<T>& builder, std::string name, Get get, Set set, std::string_view expected = {}) {
    using V = std::remove_cvref_t<std::invoke_result_t<const Get&, const T&>>;
    static_assert(!kIsHandle<V>, "references must be plain Handle fields, remapped before anything runs on them");
    FieldInfo f;
    f.name = std::move(name);
    f.type = typeid(V);
    f.owner = &builder.Info();
    f.copy = [get, set](void* to, const void* from) {
        // The original holds a value its setter took, so the copy's setter takes it too.
        ApplySetter(set, *static_cast<T*>(to), V(std::invoke(get, *static_cast<const T*>(from))));
    };
    f.write = [get](const void* self, WriteContext& ctx) {
        return FieldCodec<V>::Write(std::invoke(get, *static_cast<const T*>(self)), ctx);
    };
    f.read = [get, set, expected = std::string(expected)](void* self, const Json& j, ReadContext& ctx) {
        T& object = *static_cast<T*>(self);
        V value = std::invoke(get, std::as_const(object)); // what a partly bad record keeps
        const std::size_t errors = ctx.ErrorCount();
        FieldCodec<V>::Read(value, j, ctx);
        if (ctx.ErrorCount() != errors) return; // already reported; the field keeps its value
        if (!ApplySetter(set, object, std::move(value))) ExpectedError(ctx, expected, j);
    };
    std::vector<FieldInfo>& fields = builder.Info().fields;
    for (FieldInfo& existing : fields)
        if (existing.name == f.name) {
            existing = std::move(f);
            return;
        }
    fields.push_back(std::move(f));
}

} // namespace engine::detail
