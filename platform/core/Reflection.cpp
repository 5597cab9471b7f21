/*
 * Keeps the methods and events registered for each TypeInfo and answers queries over a type and
 * its bases. Add fills the store, the finders return pointers into it, and Invoke and Subscribe on
 * the entries found check their input before calling the stored functions. A refused call is
 * logged and gives an empty value, false or null instead of throwing. The store is keyed by the
 * address of the TypeInfo, so registering and looking up must use the same TypeInfo object.
 */
#include "platform/core/Reflection.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <deque>
#include <memory>
#include <unordered_map>

namespace engine {

namespace {
struct Members {
    std::deque<MethodInfo> methods; // stable addresses: callers keep the pointers
    std::deque<EventInfo> events;
};
// Rehashing does not move the map's elements, and entries are appended but not removed, so
// pointers to them stay valid as more types register.
std::unordered_map<const TypeInfo*, Members>& Store() {
    static std::unordered_map<const TypeInfo*, Members> store;
    return store;
}
const Members* MembersOf(const TypeInfo& type) {
    // Uses find, not operator[], so that asking about a type without members does not add an entry
    // for it.
    auto& s = Store();
    auto it = s.find(&type);
    return it == s.end() ? nullptr : &it->second;
}
/// `type` and its bases, root first.
std::vector<const TypeInfo*> ChainFromRoot(const TypeInfo& type) {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &type; t; t = t->base)
        chain.push_back(t);
    std::reverse(chain.begin(), chain.end());
    return chain;
}
// The owner is set by Reflection::Add; an entry that was not added may have none.
std::string OwnerName(const TypeInfo* owner) {
    return owner ? owner->name : std::string("(unregistered)");
}
/// Components carry no names of their own; messages name the object they are on.
const std::string& DisplayName(const Object& o) {
    const auto* c = dynamic_cast<const Component*>(&o);
    return c ? c->GetGameObject().GetName() : o.GetName();
}
} // namespace

bool MethodInfo::Accepts(std::span<const std::type_index> types) const {
    // Comparing both ranges to their ends checks the count as well: a method taking one int does
    // not accept two. Order matters too.
    return std::equal(parameterTypes.begin(), parameterTypes.end(), types.begin(), types.end());
}

bool MethodInfo::HasAttribute(std::string_view attribute) const {
    return std::find(attributes.begin(), attributes.end(), attribute) != attributes.end();
}

Value MethodInfo::Invoke(Object* target, std::span<const Value> args) const {
    // Must come before the loop, which indexes parameterTypes by argument position.
    if (args.size() != parameterTypes.size()) {
        Log::Error("{0}.{1} takes {2} argument(s) but was given {3}; the call was refused.", OwnerName(owner), name,
                   parameterTypes.size(), args.size());
        return {};
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Types must match exactly; nothing is converted, so an int passed for a float parameter
        // is refused.
        if (args[i].Type() != parameterTypes[i]) {
            Log::Error("{0}.{1}: argument {2} has type {3} but the parameter has type {4}; the call was refused.",
                       OwnerName(owner), name, i, Reflection::TypeName(args[i].Type()),
                       Reflection::TypeName(parameterTypes[i]));
            return {};
        }
    }
    // A static method skips both target checks, and whatever target was given is passed on.
    if (!isStatic) {
        if (!target) {
            Log::Error("{0}.{1} needs a target object; the call was refused.", OwnerName(owner), name);
            return {};
        }
        // Runs after the null check because it dereferences the target.
        if (!isTarget_(*target)) {
            Log::Error("{0}.{1}: the target '{2}' is a {3}, not a {0}; the call was refused.", OwnerName(owner), name,
                       DisplayName(*target), Reflection::TypeName(typeid(*target)));
            return {};
        }
    }
    // Nothing is caught here, so an exception from the method reaches the caller of Invoke.
    return call_(target, args);
}

bool EventInfo::Subscribe(Object& target, std::function<void()> callback, Component* listener) const {
    if (!callback) {
        Log::Error("{0}.{1}: the callback to subscribe is empty; nothing was subscribed.", OwnerName(owner), name);
        return false;
    }
    // The callback is moved away by this call, even when the subscription is refused; the message
    // below uses only the target.
    if (!subscribe_(target, std::move(callback), listener)) {
        Log::Error("{0}.{1}: '{2}' is a {3}, which has no such event; nothing was subscribed.", OwnerName(owner), name,
                   DisplayName(target), Reflection::TypeName(typeid(target)));
        return false;
    }
    return true;
}

const MethodInfo* Reflection::Add(const TypeInfo& type, MethodInfo method) {
    if (method.name.empty()) {
        Log::Error("Reflection: a method of {0} was registered with an empty name; it was refused.", type.name);
        return nullptr;
    }
    Members& m = Store()[&type];
    // The same name with other parameter types is a separate overload. Registering the same
    // signature again drops the new method and returns the first one, so repeated registration
    // leaves earlier pointers valid.
    for (const MethodInfo& existing : m.methods)
        if (existing.name == method.name && existing.parameterTypes == method.parameterTypes) return &existing;
    // Replaces any owner the caller had set.
    method.owner = &type;
    return &m.methods.emplace_back(std::move(method));
}

const EventInfo* Reflection::Add(const TypeInfo& type, EventInfo event) {
    if (event.name.empty()) {
        Log::Error("Reflection: an event of {0} was registered with an empty name; it was refused.", type.name);
        return nullptr;
    }
    Members& m = Store()[&type];
    // Events are told apart by name alone, so a type holds one event for each name.
    for (const EventInfo& existing : m.events)
        if (existing.name == event.name) return &existing;
    event.owner = &type;
    return &m.events.emplace_back(std::move(event));
}

const MethodInfo* Reflection::FindMethod(const TypeInfo& type, std::string_view name,
                                         const std::vector<std::type_index>& parameterTypes) {
    // The search starts at the root, so when a base and a derived type both register the same
    // signature, the base's entry is the one returned.
    for (const TypeInfo* t : ChainFromRoot(type))
        if (const Members* m = MembersOf(*t))
            for (const MethodInfo& method : m->methods)
                if (method.name == name && method.parameterTypes == parameterTypes) return &method;
    return nullptr;
}

std::vector<const MethodInfo*> Reflection::Methods(const TypeInfo& type) {
    std::vector<const MethodInfo*> out;
    for (const TypeInfo* t : ChainFromRoot(type))
        if (const Members* m = MembersOf(*t))
            for (const MethodInfo& method : m->methods)
                out.push_back(&method);
    return out;
}

std::vector<const EventInfo*> Reflection::Events(const TypeInfo& type, bool includeNonPublic) {
    std::vector<const EventInfo*> out;
    // An event registered under the same name by a base and a derived type appears twice, the
    // base's first.
    for (const TypeInfo* t : ChainFromRoot(type))
        if (const Members* m = MembersOf(*t))
            for (const EventInfo& e : m->events)
                if (e.isPublic || includeNonPublic) out.push_back(&e);
    return out;
}

// Can return several events, one for each type in the chain that registered the name; the result
// is empty when there is none.
std::vector<const EventInfo*> Reflection::FindEvents(const TypeInfo& type, std::string_view name,
                                                     bool includeNonPublic) {
    std::vector<const EventInfo*> out = Events(type, includeNonPublic);
    std::erase_if(out, [name](const EventInfo* e) { return e->name != name; });
    return out;
}

std::vector<const MethodInfo*> Reflection::StaticMethodsWithAttribute(std::string_view attribute) {
    std::vector<const MethodInfo*> out;
    // Looks at each type's own members and not at its bases, so an inherited method is not
    // repeated for every derived type. Types that TypeRegistry::All does not list are passed over.
    for (const TypeInfo* t : TypeRegistry::All())
        if (const Members* m = MembersOf(*t))
            for (const MethodInfo& method : m->methods)
                if (method.isStatic && method.HasAttribute(attribute)) out.push_back(&method);
    return out;
}

std::string Reflection::TypeName(std::type_index type) {
    // Built once and consulted before the registry, so these types keep their short names in
    // messages.
    static const std::unordered_map<std::type_index, const char*> plain = {
        {typeid(void), "none"},
        {typeid(bool), "bool"},
        {typeid(std::int32_t), "int"},
        {typeid(std::int64_t), "int64"},
        {typeid(float), "float"},
        {typeid(double), "double"},
        {typeid(std::string), "string"},
        {typeid(Vector2), "Vector2"},
        {typeid(Vector3), "Vector3"},
        {typeid(Vector4), "Vector4"},
        {typeid(Quaternion), "Quaternion"},
        {typeid(Color), "Color"},
    };
    if (auto it = plain.find(type); it != plain.end()) return it->second;
    if (const TypeInfo* info = TypeRegistry::Find(type)) return info->name;
    // The last resort is the compiler's own type name, demangled. The demangler returns memory
    // from malloc, hence std::free as the deleter; if it fails, the raw name is returned.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace engine
