#pragma once
// A reference to an animator parameter by name, addressed through the animator's name hash. Loaded data may carry
// no hash yet (0); the hash is then worked out from the name when it is first asked for.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

struct AnimatorParameter {
    /// Parameter name, as the animator controller spells it.
    std::string name;
    /// The animator's hash of `name`, or 0 when not worked out yet.
    std::int32_t nameHash = 0;

    /// The empty parameter: name "" and the hash of "".
    static const AnimatorParameter none;

    /// Empty name, hash 0 (the stored default).
    AnimatorParameter() = default;
    /// `name` = value, `nameHash` = its hash.
    AnimatorParameter(std::string_view value);
    /// As above.
    AnimatorParameter(const std::string& value) : AnimatorParameter(std::string_view(value)) {}
    /// As above; a null pointer is the empty name.
    AnimatorParameter(const char* value) : AnimatorParameter(std::string_view(value ? value : "")) {}

    /// `nameHash` when it is not 0, otherwise the hash of `name` computed on the spot (not stored).
    explicit operator std::int32_t() const;
    /// The name.
    explicit operator std::string() const { return name; }

    /// `nameHash`; when it is 0, the hash of `name` is computed, stored and returned.
    std::int32_t GetNameHash();
    /// Recomputes and stores `nameHash` from `name`.
    void RegerenateHash();
    /// The name.
    const std::string& GetName() const { return name; }
    /// Sets the name and recomputes the hash.
    void SetName(std::string value);

    /// Same stored name hash; names are not compared.
    bool Equals(const AnimatorParameter& other) const { return nameHash == other.nameHash; }
    /// The stored name hash equals the hash of `parameterName` (the text forms below are the same test).
    bool Equals(std::string_view parameterName) const;
    bool Equals(const char* parameterName) const {
        return Equals(std::string_view(parameterName ? parameterName : ""));
    }
    bool Equals(const std::string& parameterName) const { return Equals(std::string_view(parameterName)); }
    /// Equals: the same stored name hash (!= follows).
    friend bool operator==(const AnimatorParameter& a, const AnimatorParameter& b) { return a.Equals(b); }

    /// Hash of the pair (name, name hash), for hash containers.
    std::size_t GetHashCode() const;

    /// Registers the record's fields (name, nameHash) in that order.
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
