#pragma once
// Registered fields reached through a class's own code rather than a public member: private data whose setter
// checks the value or keeps something derived from it up to date, so a plain member field would skip that work.

#include "platform/core/TypeRegistry.h"

#include <string>
#include <typeinfo>
#include <utility>

namespace engine::detail {

/// Adds the field `name` (of JSON type V) to the type `builder` registers, with its own copy(T& to, const T& from),
/// write(const T&, WriteContext&) -> Json and read(T&, const Json&, ReadContext&). Registering a name again
/// replaces the entry, as TypeBuilder::Field does. These fields hold no references, so they have no remap.
template <class V, class T, class Copy, class Write, class Read>
void AddFunctionField(TypeBuilder<T>& builder, std::string name, Copy copy, Write write, Read read) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = typeid(V);
    f.owner = &builder.Info();
    f.copy = [copy](void* to, const void* from) { copy(*static_cast<T*>(to), *static_cast<const T*>(from)); };
    f.write = [write](const void* self, WriteContext& ctx) -> Json { return write(*static_cast<const T*>(self), ctx); };
    f.read = [read](void* self, const Json& j, ReadContext& ctx) { read(*static_cast<T*>(self), j, ctx); };
    for (FieldInfo& existing : builder.Info().fields)
        if (existing.name == f.name) {
            existing = std::move(f);
            return;
        }
    builder.Info().fields.push_back(std::move(f));
}

} // namespace engine::detail
