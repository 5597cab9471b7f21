#pragma once
// Registers a field that refers to any engine object (a component, an object or a data asset), written like every
// other reference: null, {"$ref": id} or {"$asset": id}. The registry's own codec for Handle<Object> cannot be
// compiled warning-free (its "is it an Object?" test is always true), so such fields are registered here.

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

#include <string>
#include <typeinfo>
#include <utility>

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

/// Adds the field `name` held in `member` (a weak reference to any engine object) to the type being registered.
template <class T>
void AddObjectField(engine::TypeBuilder<T>& builder, std::string name, engine::Handle<engine::Object> T::*member) {
    engine::FieldInfo f;
    f.name = std::move(name);
    f.type = typeid(engine::Handle<engine::Object>);
    f.owner = &builder.Info();
    f.copy = [member](void* to, const void* from) {
        static_cast<T*>(to)->*member = static_cast<const T*>(from)->*member;
    };
    f.remap = [member](void* self, const engine::CloneMap& map) {
        engine::Handle<engine::Object>& h = static_cast<T*>(self)->*member;
        if (engine::Object* copy = map.Find(h.Get())) h = copy;
    };
    f.write = [member](const void* self, engine::WriteContext& ctx) {
        return engine::detail::WriteReference((static_cast<const T*>(self)->*member).Get(), ctx, true);
    };
    f.read = [member](void* self, const engine::Json& j, engine::ReadContext& ctx) {
        engine::Handle<engine::Object>& h = static_cast<T*>(self)->*member;
        engine::detail::ReadReference(
            j, ctx, true,
            [&h](engine::Object& target) -> std::string {
                h = &target;
                return {};
            },
            [&h] { h.Reset(); });
    };
    for (engine::FieldInfo& existing : builder.Info().fields)
        if (existing.name == f.name) {
            existing = std::move(f);
            return;
        }
    builder.Info().fields.push_back(std::move(f));
}

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
