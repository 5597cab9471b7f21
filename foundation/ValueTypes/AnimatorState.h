#pragma once
// A reference to an animator state by name, layer and cross-fade time, as designers fill it in on weapon, ragdoll
// and enemy components. States are told apart by their name hash only: the same state reached on another layer or
// with another fade time is still the same state.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

struct AnimatorState {
    /// State name, as the animator controller spells it.
    std::string name;
    /// Animator layer index the state is played on.
    std::int32_t layer = 0;
    /// Cross-fade duration in seconds (animator time).
    float fixedTime = 0.0f;
    /// The animator's hash of `name`; stored with the data so that playing needs no hashing.
    std::int32_t nameHash = 0;

    /// The empty state: name "", layer 0, fixed time 0, name hash of "".
    static const AnimatorState none;

    /// All fields zero and an empty name (the stored default; note that its name hash is 0, not that of "").
    AnimatorState() = default;
    /// The given state; `nameHash` is computed from `value`.
    AnimatorState(std::string value, std::int32_t layer, float fixedTime);
    /// A bare state name: layer 0 and a 0.1 s fixed-time cross-fade.
    AnimatorState(std::string_view value);
    /// A bare state name (see above).
    AnimatorState(const std::string& value) : AnimatorState(std::string_view(value)) {}
    /// A bare state name (see above); a null pointer is the empty name.
    AnimatorState(const char* value);

    /// The name hash.
    explicit operator std::int32_t() const { return nameHash; }
    /// The name.
    explicit operator std::string() const { return name; }

    /// Same name hash; names, layers and times are not compared.
    bool Equals(const AnimatorState& other) const { return nameHash == other.nameHash; }
    /// The name hash equals the hash of `stateName` (the text forms below are the same test).
    bool Equals(std::string_view stateName) const;
    bool Equals(const char* stateName) const { return Equals(std::string_view(stateName ? stateName : "")); }
    bool Equals(const std::string& stateName) const { return Equals(std::string_view(stateName)); }
    /// Equals: the same name hash (!= follows).
    friend bool operator==(const AnimatorState& a, const AnimatorState& b) { return a.Equals(b); }

    /// Hash of the pair (name, name hash), for hash containers.
    std::size_t GetHashCode() const;

    /// Accessors of the fields.
    const std::string& GetName() const { return name; }
    /// Sets the name and recomputes the name hash.
    void SetName(std::string value);
    std::int32_t GetLayer() const { return layer; }
    void SetLayer(std::int32_t value) { layer = value; }
    float GetFixedTime() const { return fixedTime; }
    void SetFixedTime(float value) { fixedTime = value; }
    std::int32_t GetNameHash() const { return nameHash; }
    /// Plain set: the hash is not checked against the name.
    void SetNameHash(std::int32_t value) { nameHash = value; }

    /// Registers the record's fields (name, layer, fixedTime, nameHash) in that order.
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
