#include "platform/core/TypeRegistry.h"

#include <deque>
#include <map>

namespace engine {

namespace {
struct Store {
    std::deque<TypeInfo> types; // stable addresses
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::map<std::string, TypeInfo*, std::less<>> byName;
};
Store& S() {
    static Store s;
    return s;
}
} // namespace

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other)
            return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    if (base)
        out = base->AllFields();
    for (const FieldInfo& f : fields)
        out.push_back(&f);
    return out;
}

TypeInfo& TypeRegistry::Entry(std::type_index type) {
    Store& s = S();
    auto it = s.byType.find(type);
    if (it != s.byType.end())
        return *it->second;
    TypeInfo& info = s.types.emplace_back();
    info.type = type;
    s.byType.emplace(type, &info);
    return info;
}

void TypeRegistry::Index(TypeInfo& info) {
    Store& s = S();
    s.byName.emplace(info.name, &info);
    s.byName.emplace(info.qualifiedName, &info);
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Store& s = S();
    auto it = s.byType.find(type);
    return it == s.byType.end() || it->second->name.empty() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Store& s = S();
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (const TypeInfo& t : S().types)
        if (!t.name.empty())
            out.push_back(&t);
    return out;
}

} // namespace engine
