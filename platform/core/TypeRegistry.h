#pragma once
// Names for classes without language reflection: each class registers itself once, in one small function beside
// its definition, with its names, its base, a factory and its designer-set fields. Copying objects (Instantiate)
// and the scene files work from these entries.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

/// Maps objects of a copied hierarchy to their copies, so that references inside the copy point into the copy.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

struct FieldInfo {
    std::string name;
    std::type_index type = typeid(void);
    /// Copies the field's value from one object of the owning type to another.
    std::function<void(Object& to, const Object& from)> copy;
    /// Points references into a copied hierarchy at their copies (empty for fields that hold no references).
    std::function<void(Object& object, const CloneMap& map)> remap;
};

struct TypeInfo {
    std::string name;          ///< simple name, e.g. "PoolManager"
    std::string qualifiedName; ///< with namespaces joined by ".", e.g. "VeloranFPSRuntime.SystemModules.PoolManager"
    const TypeInfo* base = nullptr;
    std::type_index type = typeid(void);
    bool isComponent = false;
    /// Makes a default-constructed component of this type (empty for abstract types and plain records).
    std::function<std::unique_ptr<Component>()> createComponent;
    unsigned stepFlags = kStepNone;
    std::vector<FieldInfo> fields;

    /// This type or one of its bases.
    bool IsA(const TypeInfo& other) const;
    /// Own fields and inherited ones, base fields first.
    std::vector<const FieldInfo*> AllFields() const;
};

namespace detail {
template <class V>
struct IsHandle : std::false_type {};
template <class V>
struct IsHandle<Handle<V>> : std::true_type {};
template <class V>
struct IsHandleVector : std::false_type {};
template <class V>
struct IsHandleVector<std::vector<Handle<V>>> : std::true_type {};

template <class V>
void RemapValue(Handle<V>& h, const CloneMap& map) {
    if (Object* copy = map.Find(h.Get()))
        h = Handle<V>(static_cast<V*>(copy));
}
} // namespace detail

template <class T>
class TypeBuilder {
public:
    using Type = T;
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// Registers a designer-set field held in member `member`.
    template <class V>
    TypeBuilder& Field(std::string name, V T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = typeid(V);
        if constexpr (std::is_copy_assignable_v<V>)
            f.copy = [member](Object& to, const Object& from) {
                static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
            };
        if constexpr (detail::IsHandle<V>::value)
            f.remap = [member](Object& o, const CloneMap& map) { detail::RemapValue(static_cast<T&>(o).*member, map); };
        if constexpr (detail::IsHandleVector<V>::value)
            f.remap = [member](Object& o, const CloneMap& map) {
                for (auto& h : static_cast<T&>(o).*member)
                    detail::RemapValue(h, map);
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeInfo& Info() { return info_; }

private:
    TypeInfo& info_;
};

/// Registers `member` under its own name, so the name is never typed twice.
#define TESS_FIELD(builder, member) (builder).Field(#member, &std::remove_reference_t<decltype(builder)>::Type::member)

class TypeRegistry {
public:
    /// Registers T (once; a second call returns the first entry). `qualifiedName` defaults to `name`.
    template <class T>
    static TypeBuilder<T> Register(std::string name, std::string qualifiedName = {}, const TypeInfo* base = nullptr) {
        TypeInfo& info = Entry(typeid(T));
        if (info.name.empty()) {
            info.name = name;
            info.qualifiedName = qualifiedName.empty() ? std::move(name) : std::move(qualifiedName);
            info.base = base;
            info.type = typeid(T);
            info.isComponent = std::is_base_of_v<Component, T>;
            if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                          std::is_default_constructible_v<T>) {
                info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
                info.stepFlags = StepFlagsOf<T>();
            }
            Index(info);
        }
        return TypeBuilder<T>(info);
    }

    template <class T>
    static const TypeInfo* Of() {
        return Find(typeid(T));
    }
    static const TypeInfo* Find(std::type_index type);
    /// By simple or qualified name.
    static const TypeInfo* Find(std::string_view name);
    /// The registered type of an object's real class, or nullptr.
    static const TypeInfo* TypeOf(const Object& object) { return Find(typeid(object)); }
    static std::vector<const TypeInfo*> All();

private:
    static TypeInfo& Entry(std::type_index type);
    static void Index(TypeInfo& info);
};

} // namespace engine
