/*
 * Inspects the variant held by a value and yields its exact run-time type or its text. Both
 * methods visit the data with a lambda that gives the empty value and object references their own
 * branches and lets plain types share the last one.
 */
#include "platform/core/Value.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace engine {

std::type_index Value::Type() const {
    return std::visit(
        [](const auto& v) -> std::type_index {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return typeid(void);
            else if constexpr (std::is_same_v<V, detail::ObjectRef>)
                return v.type;
            else
                return typeid(V);
        },
        data_);
}

std::string Value::ToString() const {
    return std::visit(
        [this](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return "none";
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, detail::ObjectRef>) {
                // Finds the object by id at each call, so one destroyed since prints "null",
                // whereas Type() still reports its stored class.
                const Object* o = GetObject();
                if (!o) return "null";
                const auto* c = dynamic_cast<const Component*>(o); // components are known by their object's name
                return c ? c->GetGameObject().GetName() : o->GetName();
            } else
                return detail::ToLogText(v);
        },
        data_);
}

} // namespace engine
