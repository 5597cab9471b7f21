#pragma once
// A small tagged value for calls made by name (console commands, designers' bindings from scene data). It keeps
// the exact run-time type of what it holds, because by-name calls match parameters by exact type: an int never
// stands in for a float, and an object only for a parameter of exactly its own class.

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>

namespace engine {

namespace detail {
/// A reference to an object as a value holds it: weak (by id), with the class the object really has.
struct ObjectRef {
    ObjectId id;
    std::type_index type = typeid(Object);
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id == b.id && a.type == b.type; }
};
} // namespace detail

/// The plain (non-object) types a Value can hold, exactly.
template <class T>
concept PlainValueType = std::same_as<T, bool> || std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> ||
    std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, std::string> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Vector4> || std::same_as<T, Quaternion> || std::same_as<T, Color>;

/// A pointer to an engine object (a component, a game object, ...), const or not.
template <class T>
concept ObjectPointerType =
    std::is_pointer_v<T> && std::derived_from<std::remove_cv_t<std::remove_pointer_t<T>>, Object>;

class Value {
public:
    /// What a value holds; the order is the storage order.
    enum class Kind : std::uint8_t {
        None,
        Bool,
        Int32,
        Int64,
        Float,
        Double,
        String,
        Vector2,
        Vector3,
        Vector4,
        Quaternion,
        Color,
        Object
    };

    /// The empty value ("none"); it matches no parameter.
    Value() = default;
    Value(bool v) : data_(v) {}
    Value(std::int32_t v) : data_(v) {}
    Value(std::int64_t v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(std::string v) : data_(std::move(v)) {}
    /// Text. A null const char* gives empty text (a literal nullptr does not compile: see below).
    Value(const char* v) : data_(std::string(v ? v : "")) {}
    Value(const Vector2& v) : data_(v) {}
    Value(const Vector3& v) : data_(v) {}
    Value(const Vector4& v) : data_(v) {}
    Value(const Quaternion& v) : data_(v) {}
    Value(const Color& v) : data_(v) {}
    /// An object, held weakly. Its type is the object's real class (a Light held through a Component* is a Light);
    /// a null pointer keeps the pointer's own class, so a null Light* still matches a Light* parameter.
    template <class T>
    requires std::derived_from<std::remove_cv_t<T>, Object> Value(T* object)
        : data_(detail::ObjectRef{object ? object->GetId() : ObjectId{},
                                  object ? std::type_index(typeid(*object)) : std::type_index(typeid(T))}) {}
    /// A bare nullptr has no class to match by; say which with a typed null pointer.
    Value(std::nullptr_t) = delete;

    Kind GetKind() const { return static_cast<Kind>(data_.index()); }
    bool IsNone() const { return data_.index() == 0; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    /// The exact type held: typeid(int32_t), typeid(std::string), ..., the object's class for an object,
    /// and typeid(void) for none. The same type a method records for a parameter that accepts it.
    std::type_index Type() const;

    /// The held plain value when it is exactly a T, else nullptr. Valid while this value lives and is unchanged.
    template <PlainValueType T> const T* TryGet() const { return std::get_if<T>(&data_); }
    /// The held object, or nullptr when this is no object, a null one, or one destroyed since.
    Object* GetObject() const {
        const auto* ref = std::get_if<detail::ObjectRef>(&data_);
        return ref ? ObjectTable::Find(ref->id) : nullptr;
    }
    /// The held object as a T (through dynamic_cast), or nullptr.
    template <class T> T* GetObjectAs() const { return dynamic_cast<T*>(GetObject()); }

    /// Text for logs and the console: "3", "1.5", "true", the text itself, a vector's text, an object's name.
    std::string ToString() const;

    /// Same kind and same content (vectors and colours compare as their own == does; objects by identity).
    friend bool operator==(const Value& a, const Value& b) { return a.data_ == b.data_; }

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, Vector2, Vector3,
                 Vector4, Quaternion, Color, detail::ObjectRef>
        data_;
};

} // namespace engine
