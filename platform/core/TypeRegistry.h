#pragma once
// Names for classes without language reflection: each class registers itself once, in one small function beside
// its definition, with its names, its base, a factory and its designer-set fields. Copying objects (Instantiate)
// and the data files work from these entries.
//
// Every registered field gets, from its C++ type, a copy, a reference remap (for copies of hierarchies), a JSON
// write and a JSON read. The per-type work lives in FieldCodec<V> below; the layouts are described in
// docs/DATA_FORMAT.md. A value read with an error keeps what it had (the code's default) and the error is reported
// with the file and the JSON path.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// The JSON value of designer data files. Objects keep their members in file order, so written files list fields
/// in the order the code registers them.
using Json = nlohmann::ordered_json;

struct TypeInfo;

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

/// Implemented by a record or component that prepares itself before it is written or finishes after it is read.
class ISerializationCallbacks {
public:
    virtual ~ISerializationCallbacks() = default;
    /// Runs just before the object's fields are written.
    virtual void OnBeforeSerialize() {}
    /// Runs once the object's fields are read and the references of its file are resolved (inner records first),
    /// before any Awake.
    virtual void OnAfterDeserialize() {}
};

/// What field reads and writes share: the file, the JSON path of the value at hand, and where errors go.
class SerializationContext {
public:
    /// `file` is the name used in messages, e.g. "assets/scenes/Menu.scene.json".
    explicit SerializationContext(std::string file) : file_(std::move(file)) {}
    virtual ~SerializationContext() = default;
    SerializationContext(const SerializationContext&) = delete;
    SerializationContext& operator=(const SerializationContext&) = delete;

    const std::string& GetFile() const { return file_; }
    /// JSON pointer of the value being read or written, e.g. "/objects/0/components/1/fields/speed".
    const std::string& GetPath() const { return path_; }
    /// Reports a problem with the value at the current path.
    void Error(const std::string& message) { ErrorAt(path_, message); }
    /// Reports a problem found at another path (a reference resolved after the read moved on).
    void ErrorAt(const std::string& path, const std::string& message) {
        ++errorCount_;
        OnError(path, message);
    }
    std::size_t ErrorCount() const { return errorCount_; }

    /// Adds one step (a member name or an array index) to the path while it lives.
    class Scope {
    public:
        Scope(SerializationContext& ctx, std::string_view key);
        Scope(SerializationContext& ctx, std::size_t index);
        ~Scope() { ctx_.path_.resize(length_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        SerializationContext& ctx_;
        std::size_t length_;
    };

protected:
    /// Receives every error with the JSON path it was found at.
    virtual void OnError(const std::string& path, const std::string& message) = 0;

private:
    std::string file_;
    std::string path_;
    std::size_t errorCount_ = 0;
};

/// Context of a read: besides the path, it resolves references once the whole file exists.
class ReadContext : public SerializationContext {
public:
    using SerializationContext::SerializationContext;
    /// Result of fitting a referenced object to a field: empty when taken, else why not.
    using Assign = std::function<std::string(Object& target)>;
    /// Asks for the object or component with `id` in this file; `assign` runs once every object exists.
    /// Files without objects report an error.
    virtual void RequestReference(std::int64_t id, Assign assign);
    /// The prefab template root or data asset with this asset id (loaded on first use), or nullptr after
    /// reporting an error at the current path.
    virtual Object* FindAsset(const std::string& assetId);
    /// Runs `callback` once the file is read and its references are resolved (here: at once).
    virtual void AfterRead(std::function<void()> callback);
};

/// Context of a write: besides the path, it names the objects of the file and the shared assets.
class WriteContext : public SerializationContext {
public:
    using SerializationContext::SerializationContext;
    /// The id of an object or component of the file being written; nullopt for anything outside it.
    virtual std::optional<std::int64_t> IdOf(const Object& object);
    /// The asset id of a prefab template root or data asset; empty for anything else.
    virtual std::string AssetIdOf(const Object& object);
};

/// One registered field: its name in files and what copies, remaps, writes and reads it.
struct FieldInfo {
    std::string name;
    std::type_index type = typeid(void);
    /// The registered type that declares the field.
    const TypeInfo* owner = nullptr;
    // Each takes the address of the owner's part of an object (TypeInfo::PartOf).
    /// Copies the field's value (deeply for owned polymorphic values).
    std::function<void(void* to, const void* from)> copy;
    /// Points references into a copied hierarchy at their copies; empty for fields that can hold none.
    std::function<void(void* self, const CloneMap& map)> remap;
    std::function<Json(const void* self, WriteContext& ctx)> write;
    /// Reads `value` into the field; on an error the field keeps its value.
    std::function<void(void* self, const Json& value, ReadContext& ctx)> read;
};

/// The registry's entry of one type: names, base, factories, casts and fields.
struct TypeInfo {
    std::string name;          ///< simple name, e.g. "PoolManager"
    std::string qualifiedName; ///< with namespaces joined by ".", e.g. "VeloranFPSRuntime.SystemModules.PoolManager"
    const TypeInfo* base = nullptr;
    std::type_index type = typeid(void);
    bool isComponent = false;
    /// Makes a default-constructed component of this type (empty for abstract types and plain records).
    std::function<std::unique_ptr<Component>()> createComponent;
    /// Makes a default-constructed Object that is not a component (a data asset); empty otherwise.
    std::function<std::unique_ptr<Object>()> createObject;
    /// Plain records (not Objects): makes a default-constructed one; free it with destroyRecord. Empty when abstract.
    void* (*createRecord)() = nullptr;
    void (*destroyRecord)(void*) = nullptr;
    unsigned stepFlags = kStepNone;
    std::vector<FieldInfo> fields;

    // Casts, filled at registration.
    /// Objects: this type's part of an Object that is one. Null for plain records.
    void* (*fromObject)(Object&) = nullptr;
    /// Objects: the Object of an instance of exactly this type.
    Object* (*toObject)(void*) = nullptr;
    /// The callbacks of an instance of exactly this type, or nullptr when it has none.
    ISerializationCallbacks* (*callbacks)(void*) = nullptr;
    /// Plain records: where each base part sits inside an instance of exactly this type.
    std::vector<std::pair<const TypeInfo*, std::ptrdiff_t>> baseOffsets;
    // Used once at registration to find baseOffsets: throws / catches a pointer to this type.
    void (*throwPointer)(void*) = nullptr;
    void* (*catchPointer)(void (*thrower)(void*), void* instance) = nullptr;

    /// This type or one of its bases.
    bool IsA(const TypeInfo& other) const;
    /// Own fields and inherited ones, base fields first.
    std::vector<const FieldInfo*> AllFields() const;
    /// The field called `name`, own or inherited; nullptr when there is none.
    const FieldInfo* FindField(std::string_view name) const;
    /// The address of `level`'s part of `instance`, an instance of exactly this type; nullptr when `level` is
    /// not this type or a base.
    void* PartOf(void* instance, const TypeInfo& level) const;
    /// The name files use: the simple name, or the qualified one when another type took the simple name.
    const std::string& FileName() const;
};

/// Names of the values of a registered enum.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, std::int64_t>> values;
    /// The name of a value, or nullptr.
    const std::string* NameOf(std::int64_t value) const;
};

class TypeRegistry;
template <class V, class Enable = void> struct FieldCodec;

namespace detail {
/// Runs `thrower` (which throws a pointer to some type) and returns the pointer converted to T*, or nullptr when that
/// type is not derived from T.
template <class T> void* CatchPointer(void (*thrower)(void*), void* instance) {
    try {
        thrower(instance);
    } catch (T* part) {
        return part;
    } catch (...) {
    }
    return nullptr;
}

/// Fills the casts and factories of a type's entry.
template <class T> void FillTypeHooks(TypeInfo& info) {
    if constexpr (std::is_base_of_v<Object, T>) {
        info.fromObject = [](Object& o) -> void* { return static_cast<T*>(&o); };
        info.toObject = [](void* p) -> Object* { return static_cast<T*>(p); };
        if constexpr (!std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.createObject = [] { return std::unique_ptr<Object>(new T()); };
    } else {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.createRecord = []() -> void* { return new T(); };
            info.destroyRecord = [](void* p) { delete static_cast<T*>(p); };
        }
        info.throwPointer = [](void* p) { throw static_cast<T*>(p); };
        info.catchPointer = &CatchPointer<T>;
    }
    if constexpr (std::is_base_of_v<ISerializationCallbacks, T>)
        info.callbacks = [](void* p) -> ISerializationCallbacks* { return static_cast<T*>(p); };
}

// Shared, non-template halves of the codecs (TypeRegistry.cpp).
std::string Describe(const Json& value);
void ExpectedError(ReadContext& ctx, std::string_view expected, const Json& got);
std::optional<std::int64_t> ReadSigned(const Json& j, ReadContext& ctx, std::int64_t lo, std::int64_t hi);
std::optional<std::uint64_t> ReadUnsigned(const Json& j, ReadContext& ctx, std::uint64_t hi);
std::optional<double> ReadReal(const Json& j, ReadContext& ctx, bool single);
Json WriteReal(double value, bool single);
bool ReadFloats(const Json& j, ReadContext& ctx, float* out, std::size_t count);
Json WriteFloats(const float* values, std::size_t count);
Json WriteEuler(const Quaternion& q);
std::optional<Quaternion> ReadEuler(const Json& j, ReadContext& ctx);
Json WriteCurve(const AnimationCurve& curve);
void ReadCurve(AnimationCurve& curve, const Json& j, ReadContext& ctx);
Json WriteEnum(const EnumInfo* info, std::int64_t value);
std::optional<std::int64_t> ReadEnum(const EnumInfo* info, const Json& j, ReadContext& ctx, std::int64_t lo,
                                     std::int64_t hi);
std::optional<std::int64_t> ReadIntegerKey(const std::string& key, ReadContext& ctx, std::int64_t lo, std::int64_t hi);

/// Writes the registered fields of `instance` (an instance of exactly `type`) into the object `out`.
void WriteRecord(const TypeInfo& type, void* instance, Json& out, WriteContext& ctx);
/// Reads the members of `j` (a JSON object) into the registered fields of `instance`; `skip` names a member that is
/// not a field ("$type"). Unknown members are errors.
void ReadRecord(const TypeInfo& type, void* instance, const Json& j, ReadContext& ctx, std::string_view skip = {});
void CopyRecord(const TypeInfo& type, void* to, const void* from);
void RemapRecord(const TypeInfo& type, void* instance, const CloneMap& map);
/// The concrete record type named by `j["$type"]` for a value declared as `declared`; nullptr after an error.
const TypeInfo* ReadConcreteType(const Json& j, ReadContext& ctx, const TypeInfo* declared, bool polymorphic,
                                 std::string_view declaredName);

/// The registered name of a type, else its C++ name.
std::string TypeName(std::type_index type);
/// What an object is, for messages: its registered type name, "GameObject", or its C++ name.
std::string ObjectTypeName(const Object& object);
/// `target` itself when it passes `fits`, else the first component of `target` (a GameObject) that does.
Object* FitReference(Object& target, bool (*fits)(Object&), bool searchComponents);
/// Handle reads: null, {"$ref": id} (resolved later) or {"$asset": id} (resolved now).
void ReadReference(const Json& j, ReadContext& ctx, bool allowRef, const ReadContext::Assign& assign,
                   const std::function<void()>& clear);
Json WriteReference(const Object* target, WriteContext& ctx, bool allowRef);

template <class V> std::string TypeNameOf() {
    return TypeName(typeid(V));
}

/// The copy every field uses: the codec's own when it has one, else assignment.
template <class V> void CopyValue(V& to, const V& from) {
    if constexpr (requires { FieldCodec<V>::Copy(to, from); })
        FieldCodec<V>::Copy(to, from);
    else
        to = from;
}

template <class V>
concept Remappable = requires(V& v, const CloneMap& m) {
    FieldCodec<V>::Remap(v, m);
};

template <class V>
concept Integer = std::is_integral_v<V> && !std::is_same_v<V, bool>;
} // namespace detail

template <class T> class TypeBuilder {
public:
    using Type = T;
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// Registers a designer-set field held in member `member`; registering a name again replaces the entry.
    template <class V> TypeBuilder& Field(std::string name, V T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = typeid(V);
        f.owner = &info_;
        f.copy = [member](void* to, const void* from) {
            detail::CopyValue(static_cast<T*>(to)->*member, static_cast<const T*>(from)->*member);
        };
        if constexpr (detail::Remappable<V>)
            f.remap = [member](void* self, const CloneMap& map) {
                FieldCodec<V>::Remap(static_cast<T*>(self)->*member, map);
            };
        f.write = [member](const void* self, WriteContext& ctx) {
            return FieldCodec<V>::Write(static_cast<const T*>(self)->*member, ctx);
        };
        f.read = [member](void* self, const Json& j, ReadContext& ctx) {
            FieldCodec<V>::Read(static_cast<T*>(self)->*member, j, ctx);
        };
        for (FieldInfo& existing : info_.fields)
            if (existing.name == f.name) {
                existing = std::move(f);
                return *this;
            }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeInfo& Info() { return info_; }

private:
    TypeInfo& info_;
};

/// Registers `member` under its own name, so the name is never typed twice.
#define TESS_FIELD(builder, member) (builder).Field(#member, &std::remove_reference_t<decltype(builder)>::Type::member)

/// Thrown at start-up by a registration that would leave the registry wrong: a base registered after what derives
/// from it, a name another type holds, or one type registered twice under different names or bases. The message
/// names the type, its C++ class and the fault.
class RegistrationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The base given for a registered type that derives from no registered type (Component, data assets, records).
struct NoBase {};

class TypeRegistry {
public:
    /// Registers T under `name` and `qualifiedName` (defaults to `name`) with the registered base Base (NoBase for
    /// none). Components, data assets (Objects that are not components) and plain records (anything else) all
    /// register here. Registering T again with the same names and base returns the first entry. Throws
    /// RegistrationError when Base is not registered yet, when another type holds `qualifiedName` (or holds
    /// `name` as its qualified name), or when T is registered already under other names or another base. Types
    /// may share a simple name: files then name each by its qualified name. Prefer TESS_REGISTER_TYPE, which
    /// derives both names from the identifiers.
    template <class T, class Base = NoBase>
    static TypeBuilder<T> Register(std::string name, std::string qualifiedName = {}) {
        static_assert(std::is_same_v<Base, NoBase> || (std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>),
                      "a registered type's base must be one of its C++ base classes");
        const std::type_index baseType = typeid(Base);
        TypeInfo* fresh = nullptr;
        TypeInfo& info = Claim(typeid(T), std::move(name), std::move(qualifiedName),
                               std::is_same_v<Base, NoBase> ? nullptr : &baseType, fresh);
        if (fresh) {
            info.isComponent = std::is_base_of_v<Component, T>;
            if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                          std::is_default_constructible_v<T>) {
                info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
                info.stepFlags = StepFlagsOf<T>();
            }
            detail::FillTypeHooks<T>(info);
            FindBaseOffsets(info);
        }
        return TypeBuilder<T>(info);
    }

    /// Registers the names of an enum's values: `enumerators` is their names separated by commas, in the order of
    /// `values` ("Open, Lock" and {Door::Open, Door::Lock}). Files may give a value by name or by number; writes use
    /// the name. A second call replaces the names. Prefer TESS_REGISTER_ENUM, which writes both lists from one.
    template <class E>
    static void RegisterEnum(std::string name, std::string_view enumerators, const std::vector<E>& values) {
        static_assert(std::is_enum_v<E>);
        std::vector<std::int64_t> numbers;
        numbers.reserve(values.size());
        for (E v : values)
            numbers.push_back(static_cast<std::int64_t>(v));
        SetEnum(typeid(E), std::move(name), enumerators, numbers);
    }

    /// The entry of T, or nullptr when T is not registered. Entries live as long as the process.
    template <class T> static const TypeInfo* Of() { return Find(typeid(T)); }
    /// By C++ type; nullptr when not registered.
    static const TypeInfo* Find(std::type_index type);
    /// By simple or qualified name.
    static const TypeInfo* Find(std::string_view name);
    /// The registered type of an object's real class, or nullptr.
    static const TypeInfo* TypeOf(const Object& object) { return Find(typeid(object)); }
    /// Every registered type, in registration order.
    static std::vector<const TypeInfo*> All();
    /// The names of a registered enum, or nullptr.
    static const EnumInfo* FindEnum(std::type_index type);

private:
    /// The entry of `type`: a new one, named and indexed, returned also through `fresh`; or the one registered
    /// before (with `fresh` left null) when the names and base are the same. Throws RegistrationError otherwise.
    static TypeInfo& Claim(std::type_index type, std::string name, std::string qualifiedName,
                           const std::type_index* baseType, TypeInfo*& fresh);
    static void FindBaseOffsets(TypeInfo& info);
    static void SetEnum(std::type_index type, std::string name, std::string_view enumerators,
                        const std::vector<std::int64_t>& values);
};

namespace detail {
/// The registered name of a class as written in a registration: the text with whitespace and empty template
/// argument lists removed ("CallbackEvent<>" is "CallbackEvent", "CallbackEvent<ActionList<>>" is
/// "CallbackEvent<ActionList>").
std::string RegisteredName(std::string_view classText);
/// `scopeText` ("VeloranFPSRuntime::SystemModules") with "::" as ".", then "." and the registered name of
/// `classText`: "VeloranFPSRuntime.SystemModules.PoolManager".
std::string QualifiedName(std::string_view scopeText, std::string_view classText);
/// What follows the last "::" of `text` (all of it when there is none).
std::string_view LastPart(std::string_view text);
} // namespace detail

/// Registers `Class`, declared in the C++ namespace or class `Scope`, with the registered base `Base`
/// (engine::NoBase for none), and returns its TypeBuilder. The names come from the identifiers: `Class` is the simple
/// name and `Scope` with "::" as "." prefixes the qualified one, so
///
///     auto t = TESS_REGISTER_TYPE(PoolManager, engine::Behaviour, VeloranFPSRuntime::SystemModules);
///
/// registers "PoolManager" and "VeloranFPSRuntime.SystemModules.PoolManager". `Scope::Class` must name the class
/// and Base must be one of its bases (both checked by the compiler); a class template instance is named with its
/// arguments (`ActionList<>`), and one whose arguments hold a comma through an alias.
#define TESS_REGISTER_TYPE(Class, Base, Scope)                                                                         \
    ::engine::TypeRegistry::Register<::Scope::Class, Base>(::engine::detail::RegisteredName(#Class),                   \
                                                           ::engine::detail::QualifiedName(#Scope, #Class))

/// Registers the names of the enum `Enum`'s values, each the enumerator's own identifier:
/// TESS_REGISTER_ENUM(Door, Open, Lock, Broken). The enum's registered name is its own (the last part of a
/// qualified one).
#define TESS_REGISTER_ENUM(Enum, ...)                                                                                  \
    ::engine::TypeRegistry::RegisterEnum<Enum>(::engine::detail::RegisteredName(::engine::detail::LastPart(#Enum)),    \
                                               #__VA_ARGS__, [] {                                                      \
                                                   using enum Enum;                                                    \
                                                   return std::vector<Enum>{__VA_ARGS__};                              \
                                               }())

// ---------------------------------------------------------------- codecs
//
// FieldCodec<V> has static Write(const V&, WriteContext&) -> Json and Read(V&, const Json&, ReadContext&); it may
// have Copy(V&, const V&) (when assignment is not the copy) and Remap(V&, const CloneMap&) (when V can hold
// references). Another facility adds codecs for its own types by specialising it (see AssetRef).

/// Plain records: a registered class that is not a component, written as a JSON object of its fields.
template <class V, class Enable> struct FieldCodec {
    static_assert(std::is_class_v<V>, "this field type has no JSON form");
    static const TypeInfo* Info() {
        static const TypeInfo* info = nullptr;
        if (!info) info = TypeRegistry::Of<V>();
        return info;
    }
    static Json Write(const V& v, WriteContext& ctx) {
        Json out = Json::object();
        if (const TypeInfo* t = Info())
            detail::WriteRecord(*t, const_cast<V*>(&v), out, ctx); // OnBeforeSerialize may update the record
        else
            ctx.Error("type " + detail::TypeNameOf<V>() + " is not registered");
        return out;
    }
    static void Read(V& v, const Json& j, ReadContext& ctx) {
        if (const TypeInfo* t = Info())
            detail::ReadRecord(*t, &v, j, ctx);
        else
            ctx.Error("type " + detail::TypeNameOf<V>() + " is not registered");
    }
    static void Copy(V& to, const V& from) {
        if (const TypeInfo* t = Info()) detail::CopyRecord(*t, &to, &from);
    }
    static void Remap(V& v, const CloneMap& map) {
        if (const TypeInfo* t = Info()) detail::RemapRecord(*t, &v, map);
    }
};

template <> struct FieldCodec<bool> {
    static Json Write(bool v, WriteContext&) { return v; }
    static void Read(bool& v, const Json& j, ReadContext& ctx) {
        if (j.is_boolean())
            v = j.get<bool>();
        else
            detail::ExpectedError(ctx, "true or false", j);
    }
};

template <class V> struct FieldCodec<V, std::enable_if_t<detail::Integer<V>>> {
    static Json Write(V v, WriteContext&) { return v; }
    static void Read(V& v, const Json& j, ReadContext& ctx) {
        if constexpr (std::is_signed_v<V>) {
            if (auto r = detail::ReadSigned(j, ctx, std::numeric_limits<V>::min(), std::numeric_limits<V>::max()))
                v = static_cast<V>(*r);
        } else if (auto r = detail::ReadUnsigned(j, ctx, std::numeric_limits<V>::max())) {
            v = static_cast<V>(*r);
        }
    }
};

template <class V> struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static constexpr bool kSingle = sizeof(V) <= sizeof(float);
    static Json Write(V v, WriteContext&) { return detail::WriteReal(static_cast<double>(v), kSingle); }
    static void Read(V& v, const Json& j, ReadContext& ctx) {
        if (auto r = detail::ReadReal(j, ctx, kSingle)) v = static_cast<V>(*r);
    }
};

template <class V> struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    using U = std::underlying_type_t<V>;
    static Json Write(V v, WriteContext&) {
        return detail::WriteEnum(TypeRegistry::FindEnum(typeid(V)), static_cast<std::int64_t>(v));
    }
    static void Read(V& v, const Json& j, ReadContext& ctx) {
        const auto lo = static_cast<std::int64_t>(std::numeric_limits<U>::min());
        const auto hi = static_cast<std::int64_t>(
            std::min<std::uint64_t>(static_cast<std::uint64_t>(std::numeric_limits<U>::max()),
                                    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())));
        if (auto r = detail::ReadEnum(TypeRegistry::FindEnum(typeid(V)), j, ctx, lo, hi)) v = static_cast<V>(*r);
    }
};

template <> struct FieldCodec<std::string> {
    static Json Write(const std::string& v, WriteContext&) { return v; }
    static void Read(std::string& v, const Json& j, ReadContext& ctx) {
        if (j.is_string())
            v = j.get<std::string>();
        else
            detail::ExpectedError(ctx, "a string", j);
    }
};

/// Vectors and colours as arrays of their floats: [x, y], [x, y, z], [x, y, z, w], [r, g, b, a].
template <class V, std::size_t N> struct FloatArrayCodec {
    static Json Write(const V& v, WriteContext&) {
        float tmp[N];
        for (std::size_t i = 0; i < N; ++i)
            tmp[i] = v[static_cast<int>(i)];
        return detail::WriteFloats(tmp, N);
    }
    static void Read(V& v, const Json& j, ReadContext& ctx) {
        float tmp[N];
        if (detail::ReadFloats(j, ctx, tmp, N))
            for (std::size_t i = 0; i < N; ++i)
                v[static_cast<int>(i)] = tmp[i];
    }
};
template <> struct FieldCodec<Vector2> : FloatArrayCodec<Vector2, 2> {};
template <> struct FieldCodec<Vector3> : FloatArrayCodec<Vector3, 3> {};
template <> struct FieldCodec<Vector4> : FloatArrayCodec<Vector4, 4> {};
template <> struct FieldCodec<Color> : FloatArrayCodec<Color, 4> {};

/// Rotations as Euler angles in degrees [x, y, z], like the transform's.
template <> struct FieldCodec<Quaternion> {
    static Json Write(const Quaternion& v, WriteContext&) { return detail::WriteEuler(v); }
    static void Read(Quaternion& v, const Json& j, ReadContext& ctx) {
        if (auto q = detail::ReadEuler(j, ctx)) v = *q;
    }
};

template <> struct FieldCodec<AnimationCurve> {
    static Json Write(const AnimationCurve& v, WriteContext&) { return detail::WriteCurve(v); }
    static void Read(AnimationCurve& v, const Json& j, ReadContext& ctx) { detail::ReadCurve(v, j, ctx); }
};

template <class T, class A> struct FieldCodec<std::vector<T, A>> {
    static Json Write(const std::vector<T, A>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (std::size_t i = 0; i < v.size(); ++i) {
            SerializationContext::Scope s(ctx, i);
            if constexpr (std::is_same_v<T, bool>)
                out.push_back(static_cast<bool>(v[i]));
            else
                out.push_back(FieldCodec<T>::Write(v[i], ctx));
        }
        return out;
    }
    static void Read(std::vector<T, A>& v, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) return detail::ExpectedError(ctx, "an array", j);
        v.clear();
        v.resize(j.size()); // elements are read in place: later reference assignments keep their addresses
        for (std::size_t i = 0; i < j.size(); ++i) {
            SerializationContext::Scope s(ctx, i);
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                FieldCodec<bool>::Read(b, j[i], ctx);
                v[i] = b;
            } else {
                FieldCodec<T>::Read(v[i], j[i], ctx);
            }
        }
    }
    static void Copy(std::vector<T, A>& to, const std::vector<T, A>& from) {
        if constexpr (std::is_same_v<T, bool>) {
            to = from;
        } else {
            to.clear();
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i)
                detail::CopyValue(to[i], from[i]);
        }
    }
    static void Remap(std::vector<T, A>& v, const CloneMap& map) requires detail::Remappable<T> {
        for (T& e : v)
            FieldCodec<T>::Remap(e, map);
    }
};

/// Maps with string or integer keys, as JSON objects (integer keys written in decimal).
template <class M> struct MapCodec {
    using K = typename M::key_type;
    using T = typename M::mapped_type;
    static_assert(std::is_same_v<K, std::string> || detail::Integer<K>, "map keys must be strings or integers");
    static std::string KeyText(const K& k) {
        if constexpr (std::is_same_v<K, std::string>)
            return k;
        else
            return std::to_string(k);
    }
    static Json Write(const M& v, WriteContext& ctx) {
        std::vector<const typename M::value_type*> entries;
        for (const auto& e : v)
            entries.push_back(&e);
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        Json out = Json::object();
        for (const auto* e : entries) {
            const std::string key = KeyText(e->first);
            SerializationContext::Scope s(ctx, key);
            out[key] = FieldCodec<T>::Write(e->second, ctx);
        }
        return out;
    }
    static void Read(M& v, const Json& j, ReadContext& ctx) {
        if (!j.is_object()) return detail::ExpectedError(ctx, "an object", j);
        v.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const Json& value = it.value();
            SerializationContext::Scope s(ctx, key);
            if constexpr (std::is_same_v<K, std::string>) {
                FieldCodec<T>::Read(v[key], value, ctx);
            } else {
                constexpr auto lo = static_cast<std::int64_t>(std::numeric_limits<K>::min());
                constexpr auto hi = static_cast<std::int64_t>(
                    std::min<std::uint64_t>(static_cast<std::uint64_t>(std::numeric_limits<K>::max()),
                                            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())));
                if (const auto k = detail::ReadIntegerKey(key, ctx, lo, hi))
                    FieldCodec<T>::Read(v[static_cast<K>(*k)], value, ctx);
            }
        }
    }
    static void Copy(M& to, const M& from) {
        to.clear();
        for (const auto& [k, val] : from)
            detail::CopyValue(to[k], val);
    }
    static void Remap(M& v, const CloneMap& map) requires detail::Remappable<T> {
        for (auto& e : v)
            FieldCodec<T>::Remap(e.second, map);
    }
};
template <class K, class T, class C, class A>
struct FieldCodec<std::map<K, T, C, A>> : MapCodec<std::map<K, T, C, A>> {};
template <class K, class T, class H, class E, class A>
struct FieldCodec<std::unordered_map<K, T, H, E, A>> : MapCodec<std::unordered_map<K, T, H, E, A>> {};

/// Owned values of a registered base: null, or a JSON object of the concrete type's fields with "$type" naming it.
/// Copies are deep (each copy owns its own value).
template <class P, class B> struct PolymorphicCodec {
    static const TypeInfo* BaseInfo() { return TypeRegistry::Of<B>(); }
    /// The registered type of *p and the address of its most-derived part.
    static std::pair<const TypeInfo*, void*> Concrete(B* p) {
        if constexpr (std::is_polymorphic_v<B>)
            return {TypeRegistry::Find(typeid(*p)), dynamic_cast<void*>(p)};
        else
            return {BaseInfo(), p};
    }
    static Json Write(const P& v, WriteContext& ctx) {
        if (!v) return nullptr;
        const auto [type, instance] = Concrete(v.get());
        if (!type) {
            ctx.Error("the value's type is not registered");
            return nullptr;
        }
        Json out = Json::object();
        out["$type"] = type->FileName();
        detail::WriteRecord(*type, instance, out, ctx);
        return out;
    }
    static void Read(P& v, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        const TypeInfo* type =
            detail::ReadConcreteType(j, ctx, BaseInfo(), std::is_polymorphic_v<B>, detail::TypeNameOf<B>());
        if (!type) return;
        if (!(v && Concrete(v.get()).first == type)) // a value of the same type keeps its defaults
            v = Make(*type);
        if (v) detail::ReadRecord(*type, Concrete(v.get()).second, j, ctx, "$type");
    }
    /// A new default value of `type`, which ReadConcreteType checked is a concrete record derived from B.
    static P Make(const TypeInfo& type) {
        void* instance = type.createRecord();
        if (void* part = type.PartOf(instance, *BaseInfo())) return P(static_cast<B*>(part));
        type.destroyRecord(instance);
        return P();
    }
    static void Copy(P& to, const P& from) {
        if (!from) {
            to.reset();
            return;
        }
        const auto [type, instance] = Concrete(from.get());
        if (!type || !type->createRecord) {
            to.reset();
            return;
        }
        to = Make(*type);
        detail::CopyRecord(*type, Concrete(to.get()).second, instance);
    }
    static void Remap(P& v, const CloneMap& map) {
        if (!v) return;
        if (const auto [type, instance] = Concrete(v.get()); type) detail::RemapRecord(*type, instance, map);
    }
};
template <class B, class D> struct FieldCodec<std::unique_ptr<B, D>> : PolymorphicCodec<std::unique_ptr<B, D>, B> {};
template <class B> struct FieldCodec<std::shared_ptr<B>> : PolymorphicCodec<std::shared_ptr<B>, B> {};

/// References to objects: null, {"$ref": id} for an object or component of the same file, {"$asset": id} for a
/// prefab template root or data asset. A handle to a component accepts the id of an object that has one.
template <class T> struct FieldCodec<Handle<T>> {
    static bool Fits(Object& o) { return dynamic_cast<T*>(&o) != nullptr; }
    static Json Write(const Handle<T>& v, WriteContext& ctx) { return detail::WriteReference(v.Get(), ctx, true); }
    static void Read(Handle<T>& v, const Json& j, ReadContext& ctx) {
        detail::ReadReference(
            j, ctx, true,
            [&v](Object& target) -> std::string {
                Object* fit = detail::FitReference(target, &Fits, std::is_base_of_v<Component, T>);
                if (!fit)
                    return "is of type " + detail::ObjectTypeName(target) + ", expected " + detail::TypeNameOf<T>();
                v = Handle<T>(dynamic_cast<T*>(fit));
                return {};
            },
            [&v] { v.Reset(); });
    }
    static void Remap(Handle<T>& h, const CloneMap& map) {
        if (Object* copy = map.Find(h.Get())) h = Handle<T>(static_cast<T*>(copy));
    }
};

} // namespace engine
